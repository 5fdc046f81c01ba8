#pragma once

// The painted list of the posts in one open bookmark folder.

#include "bookmarks/folders.h"
#include "widgets/accessible.h"

#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

class ThemeProvider;

// The posts of one open folder, newest first, each row numbered from the count
// down to 1 and showing title and writer. The rows are painted by this one
// widget (a folder may hold hundreds of posts, and a screen many folders), one
// line each, the full texts in the tooltip. A tap or Enter opens the post; a
// long press, a right click or the menu key asks to remove it. Up and Down move
// between rows. A screen reader meets it as a list whose items are the rows.
class FolderItemsView : public QWidget, public AccessibleRows {
    Q_OBJECT
    Q_INTERFACES(AccessibleRows)
public:
    FolderItemsView(ThemeProvider *theme, const QList<FolderItem> &items, std::function<void(const FolderItem &)> onTap,
                    std::function<void(const FolderItem &)> onLongTap, QWidget *parent = nullptr);

    int count() const { return int(m_items.size()); }
    const FolderItem &item(int row) const { return m_items.at(row); }
    // The number shown before a row (in Bengali digits).
    QString numberText(int row) const;
    QRect rowRect(int row) const;
    int currentRow() const { return m_current; }
    // Makes `row` (bounded to the rows there are) the current one.
    void setCurrentRow(int row) { setCurrent(row); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The row's whole text: its number, title and writer.
    QString rowText(int row) const;
    int accessibleRowCount() const override { return count(); }
    QString accessibleRowText(int row) const override { return rowText(row); }
    QRect accessibleRowRect(int row) const override { return rowRect(row); }
    int accessibleRowAt(const QPoint &point) const override { return rowAt(point); }
    int accessibleCurrentRow() const override { return count() > 0 ? m_current : -1; }
    void setAccessibleCurrentRow(int row) override { setCurrent(row); }
    void activateAccessibleRow(int row) override { activate(row); }
    bool longActivateAccessibleRow(int row) override;
    bool hasAccessibleRowMenu() const override { return bool(m_onLongTap); }

    static constexpr int kRowHeight = 64;
    static constexpr int kGap = 5;
    static constexpr int kInset = 10;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool event(QEvent *event) override;

private:
    int rowAt(const QPoint &pos) const;
    void setCurrent(int row);
    void activate(int row);
    void longActivate(int row);

    QPointer<ThemeProvider> m_theme;
    QList<FolderItem> m_items;
    std::function<void(const FolderItem &)> m_onTap;
    std::function<void(const FolderItem &)> m_onLongTap;
    int m_hover = -1;
    int m_pressed = -1;
    int m_current = 0;
    bool m_longFired = false;
    QTimer m_longTimer;
};
