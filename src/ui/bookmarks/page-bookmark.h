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
class QScrollArea;
class QVBoxLayout;
class ThemeProvider;

class FolderGrid;
class ImportExportSheet;

// The bookmarks screen ("/bookmarks"): every folder in a grid, opened or closed,
// with its posts; the folder editor for new and long-pressed folders; export,
// import and deletion of several folders through a selection mode. Only the
// folders in view are made (see FolderGrid), and a change redraws only what it
// changed, so the focus stays on its folder or post. Esc or Backspace leave the
// selection mode first, then the screen.
class PageBookmarks : public QWidget {
    Q_OBJECT
public:
    // What the screen says after an import: folders and posts that came in,
    // and the post numbers that name no post here.
    static QString importSummaryText(const ImportSummary &summary);
    PageBookmarks(ThemeProvider *theme, BookmarkProvider *bookmarks, QWidget *parent = nullptr);

    LoadingScaffold *scaffold() const { return m_scaffold; }
    QScrollArea *scrollArea() const { return m_scroll; }
    bool isSelectMode() const { return m_selectMode; }
    QString modeName() const { return m_modeName; }
    const QList<qint64> &selectedIds() const { return m_selectedIds; }
    // How many times the body has been drawn.
    int drawCount() const { return m_draws; }
    FolderGrid *grid() const { return m_grid; }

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
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void draw();
    // The parts above and below the grid for the current mode (and palette).
    void buildHeader();
    void buildFooter();
    void showOffer(bool show);
    QWidget *_uiSelectModeButtons();
    void tapFolder(const Folder &folder);
    void editFolder(const Folder &folder);
    void applyGrid();
    // Parts made after the screen was shown join the window's Tab order last: put
    // every stop of the body back in the order it is seen.
    void orderTabStops();
    bool hasOpenSheet() const;
    QCoro::Task<> _toggleExpand(Folder folder);
    QCoro::Task<> _runImport(QPointer<ImportExportSheet> sheet);

    QPointer<ThemeProvider> m_theme;
    QPointer<BookmarkProvider> m_bookmarks;
    QString m_modeName;
    bool m_selectMode = false;
    QList<qint64> m_selectedIds;
    bool m_importing = false;
    bool m_exporting = false;
    int m_draws = 0;
    QString m_builtMode; // the mode the header and footer were built for
    bool m_partsStale = true; // the palette changed since they were built
    LoadingScaffold *m_scaffold = nullptr;
    QWidget *m_add = nullptr;
    QWidget *m_settings = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_column = nullptr;
    QWidget *m_header = nullptr;
    FolderGrid *m_grid = nullptr;
    QWidget *m_offerHolder = nullptr;
    QWidget *m_offer = nullptr;
    QWidget *m_footer = nullptr;
    QWidget *m_damaged = nullptr;
};
