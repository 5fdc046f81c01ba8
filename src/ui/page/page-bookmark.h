#pragma once

// The bookmarks screen ("/bookmarks").

#include "bookmarks/folders.h"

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

class FolderItemsView;
class ImportExportSheet;

// The bookmarks screen ("/bookmarks"): every folder in a grid, opened or closed,
// with its posts; the folder editor for new and long-pressed folders; export,
// import and deletion of several folders through a selection mode.
class PageBookmarks : public QWidget {
    Q_OBJECT
public:
    PageBookmarks(ThemeProvider *theme, BookmarkProvider *bookmarks, QWidget *parent = nullptr);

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
