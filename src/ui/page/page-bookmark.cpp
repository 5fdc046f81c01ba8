/*
 * Shows the saved folders as a grid of cards, and rebuilds the whole body on each draw() instead
 * of patching widgets. draw() runs when the theme or the provider signals a change, and when the
 * select mode or its ticks change. Taps either alter the page's own state and redraw, or start
 * coroutines that change stored folders and then call the provider's load(). Export and delete
 * share one select mode, held in m_selectMode, m_modeName and m_selectedIds. Coroutines can
 * outlast the page, so they hold QPointers and test them after waiting.
 */
#include "page/page-bookmark.h"

#include "base/bengali-digits.h"
#include "base/log.h"
#include "base/notifier.h"
#include "bookmarks/bookmark-provider.h"
#include "components/component-add-bookmark.h"
#include "components/component-confirm.h"
#include "components/component-demo-folders.h"
#include "components/input-box.h"
#include "components/loading-scaffold.h"
#include "page/bookmark-items-view.h"
#include "page/bookmark-transfer-sheet.h"
#include "shell/notices.h"
#include "shell/router.h"
#include "shell/screen-parts.h"
#include "shell/size.h"
#include "theme/color-palette.h"
#include "theme/icons.h"
#include "theme/theme-provider.h"
#include "widgets/animated-card-surface.h"
#include "widgets/dialog-confirm.h"
#include "widgets/icon-buttons.h"
#include "widgets/masonry-layout.h"
#include "widgets/painting.h"
#include "widgets/tap-area.h"
#include "widgets/tiles.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>

#include <exception>
#include <memory>

namespace {
// Fully opaque, with red 244, green 67 and blue 54. It is fixed, while the export and import
// buttons take the palette's link colour and so follow the theme.
const QColor kRed = QColor::fromRgba(0xFFF44336);
} // namespace

// draw() uses m_add, m_scroll and m_scaffold without a null test, so they must exist before the
// signals are connected and the first draw runs.
PageBookmarks::PageBookmarks(ThemeProvider *theme, BookmarkProvider *bookmarks, QWidget *parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_bookmarks(bookmarks)
{
    setObjectName(QStringLiteral("pageBookmarks"));
    const QPointer<PageBookmarks> self(this);
    // Damage is tested again at the tap, besides draw() hiding the button, so the route is not
    // opened on a state that changed since the last draw.
    auto *add = new xIconButton(m_theme, xIcons::add, [self] {
        if (self && !self->m_bookmarks->isDamaged())
            xRoute::pushNamed(self, QStringLiteral("/create-folder"));
    });
    add->setObjectName(QStringLiteral("addFolder"));
    m_add = add;
    add->setToolTip(QStringLiteral("Add Folder"));
    add->setAccessibleName(QStringLiteral("Add Folder"));
    ScaffoldOptions options;
    options.actions = {add, xUI::btnSettings(m_theme)};
    m_scroll = xUI::scrollArea(true);
    m_scroll->setObjectName(QStringLiteral("bookmarksScroll"));
    m_scaffold = new LoadingScaffold(m_theme, m_bookmarks->isLoading(), QStringLiteral("বুকমার্ক"), m_scroll, options);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scaffold);

    // Passing the page as receiver makes Qt drop both connections when the page is destroyed.
    connect(m_theme, &ThemeProvider::changed, this, &PageBookmarks::draw);
    connect(m_bookmarks, &BookmarkProvider::changed, this, &PageBookmarks::draw);
    draw();
}

// Replaces the body with a fresh one. The order matters: read the scroll position, build, swap,
// lay out the grid, then scroll back.
void PageBookmarks::draw()
{
    if (!m_theme || !m_bookmarks)
        return;
    ++m_draws;
    m_scaffold->setLoading(m_bookmarks->isLoading());
    // Nothing that would write to a damaged folder file is offered.
    m_add->setVisible(!m_bookmarks->isDamaged());
    // A damaged file ends select mode, because buildBody() then returns before it makes the exit
    // and confirm buttons. Keeping the mode would bring the page back in it once the damage is
    // gone.
    if (m_bookmarks->isDamaged())
        m_selectMode = false;
    // A redraw (a folder opened, an item removed) keeps the reader's place.
    const int scrolled = m_scroll->verticalScrollBar()->value();
    // Building first moves m_column and m_grid to the new widgets, so neither is left pointing
    // into the old body when that is deleted.
    QWidget *body = buildBody();
    // takeWidget() hands ownership back to the caller, hence the delete. On the first draw it
    // returns null, which delete accepts.
    delete m_scroll->takeWidget();
    m_scroll->setWidget(body);
    // Must follow setWidget(), because QScrollArea switches the widget's background filling on
    // there.
    body->setAutoFillBackground(false);
    // The new body has neither its margins nor its column count yet. Both affect its height, so
    // they are set before the scroll position is restored.
    applyGrid();
    xUI::restoreScroll(m_scroll, body, scrolled);
}

// Stacks the heading or action row, then the folder grid or the demo offer, then the select
// buttons. The body is returned without a parent, and draw() gives it to the scroll area, which
// owns it from then on.
QWidget *PageBookmarks::buildBody()
{
    ThemeProvider *theme = m_theme;
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("bookmarksBody"));
    m_column = body;
    auto *column = new QVBoxLayout(body);
    column->setSpacing(0);

    // Cleared first because the damaged and the empty cases create no grid. applyGrid() tests for
    // null and would otherwise use a layout from the deleted body.
    m_grid = nullptr;
    if (m_bookmarks->isDamaged()) {
        column->addWidget(
            ComponentDemoFolders::damagedFileUI(theme, ComponentDemoFolders::kDamagedFolders, m_bookmarks->damagedPath()));
        column->addStretch(1);
        return body;
    }
    if (m_selectMode) {
        // The mode name is also display text: "Export" gives the heading "Export Mode".
        QLabel *heading = theme->getText(m_modeName + QStringLiteral(" Mode"), QStringLiteral("h3"),
                                         {.align = Qt::AlignHCenter});
        heading->setObjectName(QStringLiteral("modeHeading"));
        heading->setContentsMargins(20, 20, 20, 20);
        column->addWidget(heading);
    } else {
        auto *actions = new QWidget;
        actions->setObjectName(QStringLiteral("actionRow"));
        auto *row = new QHBoxLayout(actions);
        row->setContentsMargins(0, 0, 0, 0);
        row->addStretch(1);
        const QPointer<PageBookmarks> self(this);
        // Capturing by reference is fine here since the helper is called only inside this
        // function. The onTap callbacks outlive it, so they hold self by value.
        const auto addAction = [&](const QString &name, char32_t glyph, const QColor &color, const QString &tip,
                                   std::function<void()> onTap) {
            auto *button = new xIconButton(theme, glyph, std::move(onTap), 24, color);
            button->setObjectName(name);
            button->setToolTip(tip);
            button->setAccessibleName(tip);
            row->addWidget(button);
        };
        addAction(QStringLiteral("exportBookmarks"), xIcons::upload, theme->palette().link,
                  QStringLiteral("Export Bookmarks"), [self] {
                      if (self)
                          self->enterSelectMode(QStringLiteral("Export"));
                  });
        addAction(QStringLiteral("importBookmarks"), xIcons::download, theme->palette().link,
                  QStringLiteral("Import Bookmarks"), [self] {
                      if (self)
                          self->_import();
                  });
        // This only starts ticking folders. Removal still needs the confirm button and then the
        // dialog.
        addAction(QStringLiteral("deleteFolders"), xIcons::deleteBin, kRed, QStringLiteral("Delete"), [self] {
            if (self)
                self->enterSelectMode(QStringLiteral("Delete"));
        });
        column->addWidget(actions);
    }

    const QList<Folder> &folders = m_bookmarks->folders();
    if (!folders.isEmpty()) {
        auto *gridBox = new QWidget;
        gridBox->setObjectName(QStringLiteral("folderGrid"));
        m_grid = new MasonryLayout(gridBox);
        for (const Folder &folder : folders)
            m_grid->addWidget(folderCell(folder));
        column->addWidget(gridBox);
    } else if (!m_bookmarks->isLoading()) {
        // Offered only after loading, because an empty list during loading does not yet mean that
        // there are no folders.
        column->addWidget(ComponentDemoFolders::demoFolderInsertAskUI(this, theme, m_bookmarks));
    }
    if (m_selectMode)
        column->addWidget(_uiSelectModeButtons());
    // Takes the spare height, so that short content stays at the top.
    column->addStretch(1);
    return body;
}

// Makes the card and, for an open folder, its items below. The callbacks keep their own copy of
// the folder, since the provider's list may change while the cell is on screen.
QWidget *PageBookmarks::folderCell(const Folder &folder)
{
    ThemeProvider *theme = m_theme;
    const QColor color = QColor::fromRgba(folder.color);
    auto *cell = new QWidget;
    cell->setObjectName(QStringLiteral("folder-%1").arg(folder.id));
    auto *column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Ticks are kept as ids, not as widgets or folder copies, so they survive the rebuild after
    // each tap.
    const bool selected = m_selectedIds.contains(folder.id);
    char32_t leadingGlyph = xIcons::folder;
    if (m_selectMode)
        leadingGlyph = selected ? xIcons::checkBox : xIcons::checkBoxBlank;
    CardTileOptions options;
    options.leading = new xIcon(theme, leadingGlyph, 24, color);
    options.leading->setObjectName(QStringLiteral("folderLeading"));
    QLabel *title = theme->getText(folder.name, QStringLiteral("p"), {.fontWeight = QFont::Medium});
    title->setObjectName(QStringLiteral("folderName"));
    options.title = title;
    // Select mode hides the items, so even an expanded folder shows the down arrow there.
    options.trailing = new xIcon(theme, folder.isExpanded && !m_selectMode ? xIcons::arrowUp : xIcons::arrowDown, 24,
                                 color);
    options.trailing->setObjectName(QStringLiteral("folderTrailing"));
    const QPointer<PageBookmarks> self(this);
    options.onTap = [self, folder] {
        if (self)
            self->tapFolder(folder);
    };
    // A long tap does nothing in select mode, where a tap means ticking. The context menu path in
    // eventFilter() keeps the same rule.
    options.onLongTap = [self, folder] {
        if (self && !self->m_selectMode)
            self->editFolder(folder);
    };
    auto *card = new xCardTile(theme, options);
    card->setObjectName(QStringLiteral("folderCard"));
    card->tile()->setAccessibleName(folder.name);
    if (m_selectMode) {
        card->tile()->setAccessibleDescription(selected ? QStringLiteral("selected") : QStringLiteral("not selected"));
        card->tile()->setTicked(selected);
    } else {
        card->tile()->setAccessibleDescription(folder.isExpanded ? QStringLiteral("open") : QStringLiteral("closed"));
        card->tile()->setToolTip(QStringLiteral("Long press or right click to edit"));
    }
    // The right click and the menu key edit the folder too.
    card->tile()->setProperty("folderId", folder.id);
    // The filter recognises a folder tile by its folderId property, so a tile needs both the
    // property and this call.
    card->tile()->installEventFilter(this);
    column->addWidget(card);
    if (QWidget *items = _itemsWidget(folder))
        column->addWidget(items);
    return cell;
}

// Returns null for a closed folder and in select mode, and the caller then adds nothing. An open
// folder without items gets a message tile instead.
QWidget *PageBookmarks::_itemsWidget(const Folder &folder)
{
    if (!folder.isExpanded || m_selectMode)
        return nullptr;
    if (folder.items.isEmpty()) {
        auto *empty = new xTile(m_theme, m_theme->getText(QStringLiteral("এই ফোল্ডারে এখনো কোন আইটেম এড করা হয় নি!"),
                                                          QStringLiteral("p"), {.align = Qt::AlignHCenter}));
        empty->setObjectName(QStringLiteral("emptyFolder"));
        return empty;
    }
    const QPointer<PageBookmarks> self(this);
    auto *view = new FolderItemsView(
        m_theme, folder.items,
        [self](const FolderItem &item) {
            if (self)
                xRoute::singleById(self, item.postId);
        },
        [self, folder](const FolderItem &item) {
            if (self)
                self->_deleteItem(folder, item);
        });
    view->setAccessibleName(QStringLiteral("Posts of ") + folder.name);
    return view;
}

QWidget *PageBookmarks::_uiSelectModeButtons()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("selectModeButtons"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(20, 20, 20, 20);
    row->setSpacing(0);
    row->addStretch(1);
    const QPointer<PageBookmarks> self(this);
    auto *exit = new xFloatingButton(m_theme, xIcons::close, [self] {
        if (self)
            self->exitSelectMode();
    }, 48, 24);
    exit->setObjectName(QStringLiteral("exitSelectMode"));
    const QString exitTip = QStringLiteral("Exit ") + m_modeName + QStringLiteral(" Mode");
    exit->setToolTip(exitTip);
    exit->setAccessibleName(exitTip);
    auto *confirm = new xFloatingButton(m_theme, xIcons::check, [self] {
        if (!self)
            return;
        // The mode name decides the action by exact text. Anything other than "Export" goes to
        // deletion, so a new mode needs its own branch here.
        if (self->m_modeName == QLatin1String("Export"))
            self->_export();
        else
            self->_deleteFolders();
    }, 48, 24);
    confirm->setObjectName(QStringLiteral("confirmSelectMode"));
    confirm->setToolTip(m_modeName);
    confirm->setAccessibleName(m_modeName);
    row->addSpacing(20);
    row->addWidget(exit);
    row->addSpacing(20);
    row->addWidget(confirm);
    row->addStretch(1);
    return box;
}

// Fits the margins and columns to the page without rebuilding, which lets a resize keep the
// existing widgets.
void PageBookmarks::applyGrid()
{
    if (!m_column)
        return;
    const SizeGrid grid = xSize::getSpaceGrid(this);
    const int side = qRound(grid.sidePadding);
    // The grid's side padding comes on top of a fixed 20. A padding of 12.4 rounds to 12 and gives
    // 32 on the left and right, while top and bottom stay at 20.
    m_column->layout()->setContentsMargins(side + 20, 20, side + 20, 20);
    if (m_grid) {
        // The layout gets at least one column, even if the computed count is 0.
        m_grid->setColumns(qMax(1, grid.columns));
        m_grid->setSpacings(qRound(grid.crossSpacing), qRound(grid.mainSpacing));
    }
}

void PageBookmarks::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyGrid();
}

// Handles context menu events, which Qt sends for both the right click and the menu key. The
// folder is looked up by id in the provider's present list, so the current data is edited; an id
// that is gone does nothing.
bool PageBookmarks::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ContextMenu && watched->property("folderId").isValid()) {
        const qint64 id = watched->property("folderId").toLongLong();
        if (!m_selectMode) {
            for (const Folder &folder : m_bookmarks->folders()) {
                if (folder.id == id) {
                    editFolder(folder);
                    break;
                }
            }
        }
        // The event is consumed in select mode too, so it does not travel on to the parent
        // widgets.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Ticks start empty each time, so folders ticked for export are not carried over into a deletion.
// The name is set before draw(), which uses it for the heading and button labels.
void PageBookmarks::enterSelectMode(const QString &modeName)
{
    m_modeName = modeName;
    m_selectMode = true;
    m_selectedIds.clear();
    draw();
}

// The ids and the mode name stay behind unused, and enterSelectMode() resets both.
void PageBookmarks::exitSelectMode()
{
    m_selectMode = false;
    draw();
}

void PageBookmarks::tapFolder(const Folder &folder)
{
    if (!m_selectMode) {
        _toggleExpand(folder);
        return;
    }
    // A tap flips the tick: with 3 and 5 selected, tapping 3 leaves 5, and tapping it again gives
    // 5, 3.
    if (m_selectedIds.contains(folder.id))
        m_selectedIds.removeAll(folder.id);
    else
        m_selectedIds << folder.id;
    draw();
}

void PageBookmarks::editFolder(const Folder &folder)
{
    // The add button opens the same route without an argument; the folder passed along is what
    // marks this as an edit.
    xRoute::pushNamed(this, QStringLiteral("/create-folder"), QVariant::fromValue(folder));
}

// The folder is taken by value, so the copy lives in the coroutine's frame while it waits. After
// the wait only the provider pointer is used, so the page may be gone by then. A failure is logged
// and skips the reload.
QCoro::Task<> PageBookmarks::_toggleExpand(Folder folder)
{
    const QPointer<BookmarkProvider> bookmarks = m_bookmarks;
    try {
        co_await folder.toggleExpand();
    } catch (const std::exception &e) {
        Log::print(QStringLiteral("Opening the folder failed: ") + QString::fromUtf8(e.what()));
        co_return;
    }
    if (bookmarks)
        bookmarks->load();
}

// ---------------------------------------------------------------- deleting

namespace {

// Both arguments are taken by value because the coroutine may outlive whoever called it. An
// exception from remove() passes to the awaiting code, and true means that the item was removed.
QCoro::Task<bool> removeItem(FolderItem item, QPointer<BookmarkProvider> bookmarks)
{
    co_await item.remove();
    if (bookmarks)
        bookmarks->load();
    co_return true;
}

// Removes the folders one after another and reloads once at the end. An id that no longer exists
// is skipped and still counts as success; false means that the provider went away in between.
QCoro::Task<bool> removeFolders(QList<qint64> ids, QPointer<BookmarkProvider> bookmarks)
{
    for (const qint64 id : std::as_const(ids)) {
        // Tested on each round, since the provider can be destroyed while the previous removal is
        // awaited.
        if (!bookmarks)
            co_return false;
        // Looked up again: a folder may have gone since the question was asked.
        const QList<Folder> folders = bookmarks->folders();
        // The search runs on a local copy of the list, which keeps the found folder alive during
        // the wait even if the provider replaces its own list.
        const auto found = std::find_if(folders.cbegin(), folders.cend(), [id](const Folder &f) { return f.id == id; });
        if (found == folders.cend())
            continue;
        co_await found->remove();
    }
    if (bookmarks)
        bookmarks->load();
    co_return true;
}

} // namespace

DialogConfirm *PageBookmarks::_deleteItem(const Folder &folder, const FolderItem &item)
{
    const QString message = QLatin1Char('"') + folder.name + QStringLiteral("\" ফোল্ডার থেকে \"") + item.postTitle
        + QStringLiteral("\" কনটেন্ট-টি রিমোভ করবেন?");
    const QPointer<BookmarkProvider> bookmarks = m_bookmarks;
    // The lambda is no coroutine itself: it passes copies into removeItem(), so its captures need
    // not outlast the call. It holds no page pointer, so the removal does not depend on the page.
    return ComponentConfirm::askDelete(this, m_theme, message, [item, bookmarks] { return removeItem(item, bookmarks); });
}

// Asks before deleting the ticked folders. With no ticks it shows a toast and returns null, and
// select mode stays on.
DialogConfirm *PageBookmarks::_deleteFolders()
{
    if (m_selectedIds.isEmpty()) {
        Notify::toast(QStringLiteral("Please select at least one folder to delete!"));
        return nullptr;
    }
    QString message = QStringLiteral("Deleting ");
    const QList<Folder> &folders = m_bookmarks->folders();
    // Names appear in the order of ticking. An id without a matching folder adds nothing to the
    // question.
    for (const qint64 id : std::as_const(m_selectedIds)) {
        for (const Folder &folder : folders) {
            if (folder.id == id) {
                message += QLatin1Char('"') + folder.name + QStringLiteral("\", ");
                break;
            }
        }
    }
    message += QLatin1Char('?');
    // A copy fixes the set of folders the question is about, independent of later changes to the
    // selection.
    const QList<qint64> ids = m_selectedIds;
    const QPointer<BookmarkProvider> bookmarks = m_bookmarks;
    DialogConfirm *dialog =
        ComponentConfirm::askDelete(this, m_theme, message, [ids, bookmarks] { return removeFolders(ids, bookmarks); });
    if (dialog) {
        const QPointer<PageBookmarks> self(this);
        // Only accepting leaves select mode. After a refusal the ticks remain and can be adjusted.
        connect(dialog, &QDialog::accepted, this, [self] {
            if (self)
                self->exitSelectMode();
        });
    }
    return dialog;
}

// ---------------------------------------------------------------- export and import

BottomPanel *PageBookmarks::_importExportModal(QWidget *context, ThemeProvider *theme, const QString &buttonLabel,
                                               const QString &text, const QString &description,
                                               std::function<void(ImportExportSheet *)> action, const QString &title,
                                               std::function<void(ImportExportSheet *)> onPaste)
{
    // Export and import share this sheet and differ in the text and callbacks they pass. Only
    // import supplies a paste handler.
    auto *sheet = new ImportExportSheet(theme, buttonLabel, text, description, std::move(action), title,
                                        std::move(onPaste));
    BottomPanel *panel = BottomPanel::open(context, sheet);
    if (panel)
        panel->setObjectName(QStringLiteral("importExportPanel"));
    return panel;
}

// Reads the ticked folders, turns them into JSON text and shows it in a sheet. Select mode stays
// on afterwards, so the same ticks can be used again.
QCoro::Task<> PageBookmarks::_export()
{
    if (m_selectedIds.isEmpty()) {
        Notify::toast(QStringLiteral("Please select at least one folder to export!"));
        co_return;
    }
    const QPointer<PageBookmarks> self(this);
    // Copied before the first wait, after which the page's members may no longer exist.
    const QList<qint64> ids = m_selectedIds;
    QString text;
    try {
        const QList<Folder> folders = co_await Folder::getAll(true, ids);
        if (folders.isEmpty()) {
            Notify::toast(QStringLiteral("আপনার কোন ফোল্ডার নেই এক্সপোর্ট করার!"));
            co_return;
        }
        text = co_await Folder::getFoldersToExportJson(folders);
    } catch (const std::exception &e) {
        Log::print(QStringLiteral("Exporting failed: ") + QString::fromUtf8(e.what()));
        co_return;
    }
    // Needed after the waits above, because the sheet is opened on the page. The earlier exits
    // only show a toast or log, which do not touch it.
    if (!self)
        co_return;
    const QPointer<ThemeProvider> theme = m_theme;
    _importExportModal(
        this, m_theme, QStringLiteral("Copy"), text,
        QStringLiteral("Copy and save this whole text somewhere! Don't edit this manually, unless you know what you "
                       "are doing! :)"),
        [theme](ImportExportSheet *sheet) {
            // Copies what the sheet holds at the moment of the tap, not the text captured at
            // export.
            Util::copyToCB(sheet, theme, sheet->text(), {.toastMsg = QStringLiteral("Copied!")});
        },
        QStringLiteral("Export Bookmarks"));
}

// Opens an empty sheet. Pasting only fills it; nothing is stored until the Import button runs
// _runImport().
BottomPanel *PageBookmarks::_import()
{
    const QPointer<PageBookmarks> self(this);
    return _importExportModal(
        this, m_theme, QStringLiteral("Import"), QString(), QStringLiteral("Paste your saved export text, then click Import..."),
        [self](ImportExportSheet *sheet) {
            if (self)
                self->_runImport(sheet);
        },
        QStringLiteral("Import Bookmarks"),
        [](ImportExportSheet *sheet) {
            // Both the clipboard and its data may be null, and data without text counts as empty.
            const QMimeData *data = QGuiApplication::clipboard() ? QGuiApplication::clipboard()->mimeData() : nullptr;
            const QString text = data && data->hasText() ? data->text() : QString();
            // Trimming is only for the test, so a clipboard of blanks is refused and the sheet
            // keeps its text. Accepted text goes in untrimmed.
            if (text.trimmed().isEmpty()) {
                Notify::toast(QStringLiteral("Your copied data is empty!"));
                return;
            }
            sheet->setText(text);
        });
}

// The sheet comes as a QPointer because the user may close it while the import is waiting.
QCoro::Task<> PageBookmarks::_runImport(QPointer<ImportExportSheet> sheet)
{
    // One import at a time: a second tap would store every folder twice.
    if (m_importing || !sheet)
        co_return;
    // Set before the first wait, so a second tap during the import already finds it true.
    m_importing = true;
    const QPointer<PageBookmarks> self(this);
    const QPointer<BookmarkProvider> bookmarks = m_bookmarks;
    bool imported = false;
    try {
        imported = co_await Folder::importFolders(sheet->text());
    } catch (const std::exception &e) {
        // The sheet stays; what was stored before the failure remains.
        Log::print(QStringLiteral("Importing failed: ") + QString::fromUtf8(e.what()));
    }
    // Reached after success and failure alike, so a failed import can be tried again. The flag
    // belongs to the page, hence the test.
    if (self)
        m_importing = false;
    // Reloads after a failure too, since some folders may have been stored before it.
    if (bookmarks)
        bookmarks->load();
    // Without success the sheet stays open with its text, so the user can correct it and retry.
    if (!imported || !sheet)
        co_return;
    // Climbs from the sheet to the nearest enclosing panel and closes just that one.
    for (QWidget *w = sheet; w; w = w->parentWidget()) {
        if (auto *panel = qobject_cast<BottomPanel *>(w)) {
            panel->close();
            break;
        }
    }
}
