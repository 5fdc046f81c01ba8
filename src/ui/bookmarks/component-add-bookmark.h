#pragma once

// The add-to-folder panel of the reading screen.

#include "bookmarks/folders.h"
#include "catalogue/post.h"
#include "widgets/modal-layer.h"

#include <QCoroTask>

#include <QPointer>
#include <QWidget>

#include <functional>

class BookmarkProvider;
class QLabel;
class QPropertyAnimation;
class QScrollArea;
class QVBoxLayout;
class ThemeProvider;
class xTile;

// The folders of the add panel: the post's title, then one row per folder with
// a tick box in the folder's colour (ticked when the post is in it). A tap on a
// row calls onTap with that folder.
class ComponentAddBookmark : public QWidget {
    Q_OBJECT
public:
    ComponentAddBookmark(ThemeProvider *theme, const QString &title, const QList<Folder> &folders,
                         const QList<bool> &contains, std::function<void(const Folder &)> onTap,
                         QWidget *parent = nullptr);

    // Shows a newer answer in place: the rows, their ticks and the scroll
    // position stay where they can (the same folders only change their ticks,
    // names and colours). Nothing happens when nothing changed.
    void setFolders(const QList<Folder> &folders, const QList<bool> &contains);
    QScrollArea *scrollArea() const { return m_scroll; }

    // As tall as all its rows (the panel caps it; then the rows scroll).
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Row {
        xTile *tile;
        QWidget *tick; // the tick box (drawn by the row)
        QLabel *name;
    };
    void addRow(qsizetype index);
    void showRow(qsizetype index);

    QPointer<ThemeProvider> m_theme;
    std::function<void(const Folder &)> m_onTap;
    QList<Folder> m_folders;
    QList<bool> m_contains;
    QList<Row> m_rows;
    QScrollArea *m_scroll;
    QWidget *m_surface;
    QVBoxLayout *m_column;
};

// A panel rising from the bottom of the window over a dimmed layer. A click on
// the layer or a back key (Esc) lowers it; Tab stays inside it. It deletes
// itself once down.
class BottomPanel : public ModalLayer {
    Q_OBJECT
public:
    // Shows `content` (which the panel takes) over the window of `context`;
    // null when there is no window.
    static BottomPanel *open(QWidget *context, QWidget *content);

    QWidget *content() const { return m_content; }
    // Replaces the content (the old one is deleted).
    void setContent(QWidget *content);
    QWidget *sheet() const { return m_sheet; }

    static constexpr int kRiseMs = 200;

public Q_SLOTS:
    void close() override;

Q_SIGNALS:
    void closed();

protected:
    explicit BottomPanel(QWidget *window);
    void mousePressEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;
    void followWindow() override { place(false); }

    void place(bool animate);
    // Shows the panel risen over the window with the keyboard in it.
    void rise();

private:
    QRect sheetRect() const;

    QWidget *m_sheet;
    QWidget *m_content = nullptr;
    QPropertyAnimation *m_anim;
};

// The add-to-folder panel of one post. Every opening shows the loading
// indicator and asks for this post's folders afresh; it then follows the
// bookmark state: the folders with their ticks, or the demo-folder offer when
// there are none. An answer about another post is never shown.
class AddBookmarkPanel : public BottomPanel {
    Q_OBJECT
public:
    static AddBookmarkPanel *open(QWidget *context, ThemeProvider *theme, BookmarkProvider *bookmarks,
                                  const Post &post);

    qint64 postId() const { return m_post.ID; }

private:
    AddBookmarkPanel(QWidget *window, ThemeProvider *theme, BookmarkProvider *bookmarks, const Post &post);
    void rebuild();
    QCoro::Task<> _loadOwn();

    QPointer<ThemeProvider> m_theme;
    QPointer<BookmarkProvider> m_bookmarks;
    Post m_post;
    bool m_startedLoad = false;
    bool m_loadInFlight = false;
};
