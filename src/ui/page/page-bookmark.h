#pragma once

#include "model/bookmark.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

class BookmarkProvider;
class BottomPanel;
class DialogConfirm;
class InputBox1;
class LoadingScaffold;
class MasonryLayout;
class QScrollArea;
class QVBoxLayout;
class ThemeProvider;

// The posts of one open folder, newest first, each row numbered from the count
// down to 1 and showing title and writer. The rows are painted by this one
// widget (a folder may hold hundreds of posts, and a screen many folders), one
// line each, the full texts in the tooltip. A tap or Enter opens the post; a
// long press, a right click or the menu key asks to remove it. Up and Down move
// between rows.
class FolderItemsView : public QWidget {
    Q_OBJECT
public:
    FolderItemsView(ThemeProvider *theme, const QList<FolderItem> &items, std::function<void(const FolderItem &)> onTap,
                    std::function<void(const FolderItem &)> onLongTap, QWidget *parent = nullptr);

    int count() const { return int(m_items.size()); }
    const FolderItem &item(int row) const { return m_items.at(row); }
    // The number shown before a row (in Bengali digits).
    QString numberText(int row) const;
    QRect rowRect(int row) const;
    int currentRow() const { return m_current; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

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

// The sheet rising from the bottom for export and import: title, description,
// the text in a box that cannot be typed into, an optional "Paste" button and
// the action button. The box shows a bounded preview of a long text (with its
// length), so megabytes of pasted text never lay out in it; the sheet keeps
// the whole text.
class ImportExportSheet : public QWidget {
    Q_OBJECT
public:
    ImportExportSheet(ThemeProvider *theme, const QString &buttonLabel, const QString &text, const QString &description,
                      std::function<void(ImportExportSheet *)> action, const QString &title,
                      std::function<void(ImportExportSheet *)> onPaste, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    InputBox1 *box() const { return m_box; }
    // The text the box shows for `text`.
    static QString preview(const QString &text);
    static constexpr int kPreviewChars = 1000;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    QWidget *m_surface;
    InputBox1 *m_box;
    QString m_text;
};

// The bookmarks screen ("/bookmarks"): every folder in a grid, opened or closed,
// with its posts; the folder editor for new and long-pressed folders; export,
// import and deletion of several folders through a selection mode.
class PageBookmarks : public QWidget {
    Q_OBJECT
public:
    explicit PageBookmarks(ThemeProvider *theme = nullptr, BookmarkProvider *bookmarks = nullptr,
                           QWidget *parent = nullptr);

    LoadingScaffold *scaffold() const { return m_scaffold; }
    QScrollArea *scrollArea() const { return m_scroll; }
    bool isSelectMode() const { return m_selectMode; }
    QString modeName() const { return m_modeName; }
    const QList<qint64> &selectedIds() const { return m_selectedIds; }
    // How many times the body has been drawn.
    int drawCount() const { return m_draws; }

    // Selection mode with an empty selection ("Export" or "Delete"); and its end
    // (the selection is kept until a mode is entered again).
    void enterSelectMode(const QString &modeName);
    void exitSelectMode();

    // Builds the export text of the selected folders and shows it in the sheet.
    QCoro::Task<> _export();
    // The import sheet.
    BottomPanel *_import();
    // The sheet shared by export and import.
    static BottomPanel *_importExportModal(QWidget *context, ThemeProvider *theme, const QString &buttonLabel,
                                           const QString &text, const QString &description,
                                           std::function<void(ImportExportSheet *)> action, const QString &title,
                                           std::function<void(ImportExportSheet *)> onPaste = {});
    // Asks, then removes one post from its folder.
    DialogConfirm *_deleteItem(const Folder &folder, const FolderItem &item);
    // Asks, then deletes the selected folders and leaves the selection mode.
    DialogConfirm *_deleteFolders();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void draw();
    QWidget *buildBody();
    QWidget *folderCell(const Folder &folder);
    QWidget *_itemsWidget(const Folder &folder);
    QWidget *_uiSelectModeButtons();
    void tapFolder(const Folder &folder);
    void editFolder(const Folder &folder);
    void applyGrid();
    QCoro::Task<> _toggleExpand(Folder folder);
    QCoro::Task<> _runImport(QPointer<ImportExportSheet> sheet);

    QPointer<ThemeProvider> m_theme;
    QPointer<BookmarkProvider> m_bookmarks;
    QString m_modeName;
    bool m_selectMode = false;
    QList<qint64> m_selectedIds;
    bool m_importing = false;
    int m_draws = 0;
    LoadingScaffold *m_scaffold = nullptr;
    QWidget *m_add = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_column = nullptr;
    MasonryLayout *m_grid = nullptr;
};
