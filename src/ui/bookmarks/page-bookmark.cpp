/*
 * Draws the bookmarks screen and runs its selection mode and its deletions. The constructor builds
 * a fixed column of header, grid, offer and footer once; draw() then fits it to the provider's
 * folders, m_selectMode and m_selectedIds. It runs again when the provider or theme changes and
 * when the mode or selection does. The header and footer are rebuilt only for another mode or a
 * stale palette, so ticking a folder leaves them alone. Deletions ask first and then run in
 * coroutines that hold copies and a guarded provider, not the page, so they do not depend on the
 * screen staying open.
 */
#include "bookmarks/page-bookmark.h"

#include "base/bengali-digits.h"
#include "base/log.h"
#include "base/notifier.h"
#include "bookmarks/bookmark-folder-grid.h"
#include "bookmarks/bookmark-items-view.h"
#include "bookmarks/bookmark-mode-texts.h"
#include "bookmarks/bookmark-provider.h"
#include "bookmarks/bookmark-transfer-sheet.h"
#include "bookmarks/component-add-bookmark.h"
#include "bookmarks/component-demo-folders.h"
#include "shell/component-confirm.h"
#include "shell/dialog-confirm.h"
#include "shell/loading-scaffold.h"
#include "shell/notices.h"
#include "shell/router.h"
#include "shell/screen-parts.h"
#include "shell/size.h"
#include "theme/color-palette.h"
#include "theme/icons.h"
#include "theme/theme-provider.h"
#include "widgets/animated-card-surface.h"
#include "widgets/icon-buttons.h"
#include "widgets/input-box.h"
#include "widgets/masonry-layout.h"
#include "widgets/painting.h"
#include "widgets/tap-area.h"
#include "widgets/tiles.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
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

const QColor kRed = QColor::fromRgba(0xFFF44336);

// Takes a part off the screen at once (searches and the Tab key no longer find
// it); it is deleted once whatever called us has returned.
void discard(QWidget *part)
{
    part->hide();
    part->setParent(nullptr);
    part->deleteLater();
}

// Takes the first item until none is left; the rest move up each time, so index 0 is right
// throughout.
void emptyHolder(QLayout *holder)
{
    while (QLayoutItem *item = holder->takeAt(0)) {
        if (QWidget *old = item->widget())
            discard(old);
        // takeAt() hands the item over to us. Deleting it frees only the layout's record; the
        // widget was dealt with by discard().
        delete item;
    }
}
} // namespace

// The callbacks given to buttons and grid hold a QPointer to the page and test it, so one that
// fires late finds null and not a deleted screen. draw() comes last because it uses all the parts
// made before it.
PageBookmarks::PageBookmarks(ThemeProvider *theme, BookmarkProvider *bookmarks, QWidget *parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_bookmarks(bookmarks)
{
    setObjectName(QStringLiteral("pageBookmarks"));
    const QPointer<PageBookmarks> self(this);
    auto *add = new xIconButton(m_theme, xIcons::add, [self] {
        // Asked again at the click, besides draw() hiding the button for a damaged file.
        if (self && !self->m_bookmarks->isDamaged())
            xRoute::pushNamed(self, QStringLiteral("/create-folder"));
    });
    add->setObjectName(QStringLiteral("addFolder"));
    m_add = add;
    add->setToolTip(QCoreApplication::translate("PageBookmark", "Add Folder"));
    add->setAccessibleName(QCoreApplication::translate("PageBookmark", "Add Folder"));
    m_settings = xUI::btnSettings(m_theme);
    ScaffoldOptions options;
    options.actions = {add, m_settings};
    m_scroll = xUI::scrollArea(true);
    m_scroll->setObjectName(QStringLiteral("bookmarksScroll"));
    m_scaffold = new LoadingScaffold(m_theme, m_bookmarks->isLoading(), QCoreApplication::translate("PageBookmark", "বুকমার্ক"), m_scroll,
                                     options);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scaffold);

    // The body stays for the screen's life; its parts change with what they show.
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("bookmarksBody"));
    m_column = body;
    auto *column = new QVBoxLayout(body);
    column->setSpacing(0);
    // The header, offer and footer holders stay in the column and only their contents are swapped,
    // so the order of the parts never has to be restored.
    m_header = new QWidget;
    m_header->setLayout(new QVBoxLayout);
    m_header->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_header);
    FolderActions actions;
    actions.onTap = [self](const Folder &folder) {
        if (self)
            self->tapFolder(folder);
    };
    actions.onEdit = [self](const Folder &folder) {
        // No editing while selecting: there a folder is only ticked or unticked.
        if (self && !self->m_selectMode)
            self->editFolder(folder);
    };
    actions.onOpenItem = [self](const FolderItem &item) {
        if (self)
            xRoute::singleById(self, item.postId);
    };
    actions.onRemoveItem = [self](const Folder &folder, const FolderItem &item) {
        if (self)
            self->_deleteItem(folder, item);
    };
    m_grid = new FolderGrid(m_theme, m_scroll, std::move(actions));
    // Cells are made as they come into view, and each new batch would otherwise stand last in the
    // Tab order.
    m_grid->onCellsMade = [self] {
        if (self)
            self->orderTabStops();
    };
    column->addWidget(m_grid);
    m_offerHolder = new QWidget;
    m_offerHolder->setLayout(new QVBoxLayout);
    m_offerHolder->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_offerHolder);
    m_footer = new QWidget;
    m_footer->setLayout(new QVBoxLayout);
    m_footer->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_footer);
    // Takes the spare height, so a short list stays at the top of the viewport.
    column->addStretch(1);
    m_scroll->setWidget(body);
    // Must follow setWidget(), which turns the automatic background on for the widget it is given.
    body->setAutoFillBackground(false);

    connect(m_theme, &ThemeProvider::changed, this, [this] {
        // Marked before drawing, so that this very draw rebuilds the parts that took their colours
        // from the old palette.
        m_partsStale = true;
        draw();
    });
    connect(m_bookmarks, &BookmarkProvider::changed, this, &PageBookmarks::draw);
    draw();
}

// Safe to call at any time after construction is not assumed of theme or provider: if either is
// gone, nothing is touched and the draw is not counted.
void PageBookmarks::draw()
{
    if (!m_theme || !m_bookmarks)
        return;
    ++m_draws;
    m_scaffold->setLoading(m_bookmarks->isLoading());
    // Nothing that would write to a damaged folder file is offered.
    m_add->setVisible(!m_bookmarks->isDamaged());
    if (m_bookmarks->isDamaged()) {
        // The mode ends without exitSelectMode(), as its heading and buttons are hidden below
        // anyway.
        m_selectMode = false;
        // Built on the first damaged draw and kept for the later ones, at the top of the column.
        if (!m_damaged) {
            m_damaged = ComponentDemoFolders::damagedFileUI(m_theme, ComponentDemoFolders::kDamagedFolders(), m_bookmarks->damagedPath());
            static_cast<QVBoxLayout *>(m_column->layout())->insertWidget(0, m_damaged);
        }
        m_header->hide();
        m_grid->hide();
        // The hidden grid is emptied too, so it keeps no folders from before the damage.
        m_grid->setFolders({}, false, {});
        m_offerHolder->hide();
        m_footer->hide();
        return;
    }
    // An empty name stands for no mode, since m_modeName keeps its value after the mode ends.
    // Going from normal to "Export" differs from m_builtMode and rebuilds; a tick during "Export"
    // compares equal and does not. The first draw builds because m_partsStale starts out true.
    const QString mode = m_selectMode ? m_modeName : QString();
    if (mode != m_builtMode || m_partsStale) {
        m_builtMode = mode;
        buildHeader();
        buildFooter();
    }
    const QList<Folder> &folders = m_bookmarks->folders();
    m_grid->setFolders(folders, m_selectMode, m_selectedIds);
    m_grid->setVisible(!folders.isEmpty());
    // An empty list during loading does not yet mean there are no folders, so the offer waits.
    showOffer(folders.isEmpty() && !m_bookmarks->isLoading());
    // Cleared only here, because showOffer() reads the flag as well.
    m_partsStale = false;
    applyGrid();
    // Last, when the new header, offer and footer are in place to be collected.
    orderTabStops();
}

// Replaces the header's content: a heading while selecting, otherwise the row of export, import
// and delete buttons.
void PageBookmarks::buildHeader()
{
    ThemeProvider *theme = m_theme;
    QLayout *holder = m_header->layout();
    emptyHolder(holder);
    if (m_selectMode) {
        QLabel *heading = theme->getText(BookmarkModeTexts::shown(m_modeName + QStringLiteral(" Mode")), QStringLiteral("h3"),
                                         {.align = Qt::AlignHCenter});
        heading->setObjectName(QStringLiteral("modeHeading"));
        heading->setContentsMargins(20, 20, 20, 20);
        holder->addWidget(heading);
        heading->show(); // now: the focus may go to a new part at once
        return;
    }
    auto *actions = new QWidget;
    actions->setObjectName(QStringLiteral("actionRow"));
    auto *row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    const QPointer<PageBookmarks> self(this);
    // Captures by reference, which is fine as it is called only within this function; the tap
    // handlers passed to it outlive the call and therefore capture `self` by value.
    const auto addAction = [&](const QString &name, char32_t glyph, const QColor &color, const QString &tip, std::function<void()> onTap) {
        auto *button = new xIconButton(theme, glyph, std::move(onTap), 24, color);
        button->setObjectName(name);
        button->setToolTip(tip);
        button->setAccessibleName(tip);
        row->addWidget(button);
    };
    // The colour is read once, at building, which is why a theme change has to rebuild the row.
    addAction(QStringLiteral("exportBookmarks"), xIcons::upload, theme->palette().link,
              QCoreApplication::translate("PageBookmark", "Export Bookmarks"), [self] {
                  if (self)
                      self->enterSelectMode(QStringLiteral("Export"));
              });
    addAction(QStringLiteral("importBookmarks"), xIcons::download, theme->palette().link,
              QCoreApplication::translate("PageBookmark", "Import Bookmarks"), [self] {
                  if (self)
                      self->_import();
              });
    addAction(QStringLiteral("deleteFolders"), xIcons::deleteBin, kRed, QCoreApplication::translate("PageBookmark", "Delete"), [self] {
        if (self)
            self->enterSelectMode(QStringLiteral("Delete"));
    });
    holder->addWidget(actions);
    actions->show();
}

// Outside the selection mode the footer is simply left empty.
void PageBookmarks::buildFooter()
{
    QLayout *holder = m_footer->layout();
    emptyHolder(holder);
    if (m_selectMode) {
        QWidget *buttons = _uiSelectModeButtons();
        holder->addWidget(buttons);
        buttons->show();
    }
}

void PageBookmarks::showOffer(bool show)
{
    // On a theme change with the offer still wanted, both branches run: the old one is discarded
    // here and a new one is made below. On an ordinary redraw neither does, and the offer keeps
    // its focus.
    if (m_offer && (!show || m_partsStale)) {
        discard(m_offer);
        m_offer = nullptr;
    }
    if (show && !m_offer) {
        // The page is the context, so the loading layer covers the window this page is in.
        m_offer = ComponentDemoFolders::demoFolderInsertAskUI(this, m_theme, m_bookmarks);
        m_offerHolder->layout()->addWidget(m_offer);
        m_offer->show();
    }
    m_offerHolder->setVisible(show);
}

// Collects the stops from top to bottom and chains them behind the settings button.
void PageBookmarks::orderTabStops()
{
    QList<QWidget *> stops;
    // A std::function, because the lambda calls itself. A parent is listed before its children,
    // and children in the order their parent holds them.
    const std::function<void(QWidget *)> collect = [&](QWidget *root) {
        for (QObject *child : root->children()) {
            auto *w = qobject_cast<QWidget *>(child);
            // A window among the children has a focus chain of its own and is left out with all it
            // contains.
            if (!w || w->isWindow())
                continue;
            if (w->focusPolicy() & Qt::TabFocus)
                stops << w;
            collect(w);
        }
    };
    collect(m_header);
    // The cells name their own stops in the grid's order; the order in which they were created may
    // differ.
    for (FolderCell *cell : m_grid->cells())
        stops << cell->tabStops();
    collect(m_offerHolder);
    collect(m_footer);
    QWidget *previous = m_settings;
    for (QWidget *stop : std::as_const(stops)) {
        // Each call links one pair: with stops A and B it sets settings to A, then A to B.
        QWidget::setTabOrder(previous, stop);
        previous = stop;
    }
}

// Builds the exit and confirm buttons for the current m_modeName; the caller puts the box into the
// footer.
QWidget *PageBookmarks::_uiSelectModeButtons()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("selectModeButtons"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(20, 20, 20, 20);
    row->setSpacing(0);
    row->addStretch(1);
    const QPointer<PageBookmarks> self(this);
    // Leaving the mode discards this button while its own handler is still running, which works
    // because discard() defers the deletion.
    auto *exit = new xFloatingButton(m_theme, xIcons::close, [self] {
        if (self)
            self->exitSelectMode();
    }, 48, 24);
    exit->setObjectName(QStringLiteral("exitSelectMode"));
    // The whole phrase, such as "Exit Export Mode", is put together first and then looked up as
    // one text.
    const QString exitTip = BookmarkModeTexts::shown(QStringLiteral("Exit ") + m_modeName + QStringLiteral(" Mode"));
    exit->setToolTip(exitTip);
    exit->setAccessibleName(exitTip);
    auto *confirm = new xFloatingButton(m_theme, xIcons::check, [self] {
        if (!self)
            return;
        // The mode is read at the click. Whatever is not "Export" leads to deletion, so a further
        // mode needs a branch of its own here.
        if (self->m_modeName == QLatin1String("Export"))
            self->_export();
        else
            self->_deleteFolders();
    }, 48, 24);
    confirm->setObjectName(QStringLiteral("confirmSelectMode"));
    confirm->setToolTip(BookmarkModeTexts::shown(m_modeName));
    confirm->setAccessibleName(confirm->toolTip());
    row->addSpacing(20);
    row->addWidget(exit);
    row->addSpacing(20);
    row->addWidget(confirm);
    row->addStretch(1);
    return box;
}

// Takes margins, columns and gaps from the page's present size; called by each full draw and each
// resize.
void PageBookmarks::applyGrid()
{
    if (!m_column)
        return;
    const SizeGrid grid = xSize::getSpaceGrid(this);
    const int side = qRound(grid.sidePadding);
    // A side padding of 12.4 is rounded to 12 and gives 32 pixels left and right; top and bottom
    // stay at 20.
    m_column->layout()->setContentsMargins(side + 20, 20, side + 20, 20);
    // At least one column, whatever the size rules return.
    m_grid->setGrid(qMax(1, grid.columns), qRound(grid.crossSpacing), qRound(grid.mainSpacing));
}

void PageBookmarks::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyGrid();
}

bool PageBookmarks::event(QEvent *event)
{
    // While selecting, Esc (and Backspace outside a text field) leave the mode, not
    // the screen: the navigator's back keys must not see them.
    if (event->type() == QEvent::ShortcutOverride && m_selectMode) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The same conditions as in keyPressEvent(), and the two must stay alike: a key claimed
        // here but not handled there would do nothing at all.
        const bool backspace = key->key() == Qt::Key_Backspace && key->modifiers() == Qt::NoModifier &&
            !xRoute::isTextInput(QApplication::focusWidget());
        if ((key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) || backspace) {
            // Accepting keeps the shortcuts from firing and brings the key back as a normal press,
            // which keyPressEvent() turns into leaving the mode.
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void PageBookmarks::keyPressEvent(QKeyEvent *event)
{
    // Presses reach the page from a focused child that ignored them. A modifier, or Backspace in a
    // text field, goes the usual way.
    if (m_selectMode && event->modifiers() == Qt::NoModifier &&
        (event->key() == Qt::Key_Escape || (event->key() == Qt::Key_Backspace && !xRoute::isTextInput(QApplication::focusWidget())))) {
        exitSelectMode();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PageBookmarks::enterSelectMode(const QString &modeName)
{
    // The focus is noted before draw(), which discards the header that may hold it.
    QWidget *before = QApplication::focusWidget();
    const bool onFolder = m_grid->isAncestorOf(before);
    const bool inPage = isAncestorOf(before);
    // Name, flag and empty selection are set before draw(), which builds the heading, buttons and
    // ticks from them.
    m_modeName = modeName;
    m_selectMode = true;
    m_selectedIds.clear();
    draw();
    // The button that started it is gone: the first folder takes the focus, ready to tick.
    if (inPage && !onFolder && isVisible()) {
        // With no cell to focus, the footer's exit button takes its place, so the keyboard still
        // has a way out of the mode.
        const QList<FolderCell *> cells = m_grid->cells();
        QWidget *next = cells.isEmpty() ? m_footer->findChild<QWidget *>(QStringLiteral("exitSelectMode"))
                                        : static_cast<QWidget *>(cells.first()->card());
        if (next)
            next->setFocus(Qt::OtherFocusReason);
    }
}

// Ends the mode but leaves m_modeName and m_selectedIds as they are; the next enterSelectMode()
// overwrites the one and clears the other.
void PageBookmarks::exitSelectMode()
{
    // Read before draw() removes the footer buttons, one of which usually has the focus.
    QWidget *before = QApplication::focusWidget();
    const bool onFolder = m_grid->isAncestorOf(before);
    const bool inPage = isAncestorOf(before);
    const QString left = m_modeName;
    m_selectMode = false;
    draw();
    // A folder keeps the focus; from the mode's buttons it goes back to the button
    // of the mode left.
    if (inPage && !onFolder && isVisible()) {
        const QString name = left == QLatin1String("Export") ? QStringLiteral("exportBookmarks") : QStringLiteral("deleteFolders");
        // Looked up after draw(), since the button was made anew by it. If there is none, the
        // focus is left alone.
        if (QWidget *button = m_header->findChild<QWidget *>(name))
            button->setFocus(Qt::OtherFocusReason);
    }
}

// In normal use a tap opens or closes the folder; while selecting it adds or removes its id.
void PageBookmarks::tapFolder(const Folder &folder)
{
    if (!m_selectMode) {
        _toggleExpand(folder);
        return;
    }
    // The ids stay unique and in the order of ticking: with 3 and 7 selected, a tap on 3 leaves 7,
    // and another one gives 7, 3.
    if (m_selectedIds.contains(folder.id))
        m_selectedIds.removeAll(folder.id);
    else
        m_selectedIds << folder.id;
    draw();
}

void PageBookmarks::editFolder(const Folder &folder)
{
    // The folder travels as the route's argument; the add button pushes the same route without
    // one.
    xRoute::pushNamed(this, QStringLiteral("/create-folder"), QVariant::fromValue(folder));
}

// The folder is a copy, because a reload during the wait may replace the list the tapped one came
// from.
QCoro::Task<> PageBookmarks::_toggleExpand(Folder folder)
{
    // A local pointer, so nothing after the wait reaches through the page, which may be gone by
    // then.
    const QPointer<BookmarkProvider> bookmarks = m_bookmarks;
    if (!bookmarks)
        co_return;
    try {
        co_await bookmarks->toggleExpand(folder);
    } catch (const std::exception &e) {
        Log::print(QStringLiteral("Opening the folder failed: ") + QString::fromUtf8(e.what()));
    }
}

// ---------------------------------------------------------------- deleting

namespace {

QCoro::Task<bool> removeItem(FolderItem item, QPointer<BookmarkProvider> bookmarks)
{
    // Outside the try block: a failed removal is passed on to whoever awaits this task, while a
    // failed reload is only logged.
    co_await item.remove();
    // Waited for, so the list without the post is there when the question goes.
    try {
        if (bookmarks)
            co_await bookmarks->load();
    } catch (const std::exception &e) {
        Log::print(QStringLiteral("Reloading the folders failed: ") + QString::fromUtf8(e.what()));
    }
    // True even when the reload failed, since the post itself has been removed.
    co_return true;
}

// Removes the folders one after the other. If the provider goes away midway it returns false, and
// the folders already removed stay removed.
QCoro::Task<bool> removeFolders(QList<qint64> ids, QPointer<BookmarkProvider> bookmarks)
{
    for (const qint64 id : std::as_const(ids)) {
        if (!bookmarks)
            co_return false;
        // Looked up again: a folder may have gone since the question was asked.
        const QList<Folder> folders = bookmarks->folders();
        const auto found = std::find_if(folders.cbegin(), folders.cend(), [id](const Folder &f) { return f.id == id; });
        // A folder that is already gone counts as done: for 3, 7 and 9 with 7 missing, 3 and 9 are
        // removed and the result is still true.
        if (found == folders.cend())
            continue;
        // `found` points into the local copy of the list, which lives through the wait even if the
        // provider changes its own.
        co_await found->remove();
    }
    if (bookmarks)
        bookmarks->load();
    co_return true;
}

} // namespace

DialogConfirm *PageBookmarks::_deleteItem(const Folder &folder, const FolderItem &item)
{
    const QString message = QLatin1Char('"') + folder.name + QCoreApplication::translate("PageBookmark", "\" ফোল্ডার থেকে \"") +
        item.postTitle + QCoreApplication::translate("PageBookmark", "\" কনটেন্ট-টি রিমোভ করবেন?");
    const QPointer<BookmarkProvider> bookmarks = m_bookmarks;
    // The action holds a copy of the post and the guarded provider, so it needs neither the page
    // nor the caller's references.
    DialogConfirm *dialog = ComponentConfirm::askDelete(this, m_theme, message, [item, bookmarks] { return removeItem(item, bookmarks); });
    if (dialog) {
        // The focus goes back to the folder's posts, at the post that took the removed one's place.
        const QPointer<PageBookmarks> self(this);
        const qint64 folderId = folder.id;
        // Taken now, while the post is still in the list. Removing B from A, B, C gives row 1,
        // where C stands afterwards; a post not found gives -1, which is raised to 0 below.
        const int row = int(folder.items.indexOf(item));
        connect(dialog, &DialogConfirm::accepted, this, [self, folderId, row] {
            if (self)
                self->m_grid->focusPosts(folderId, qMax(0, row));
        });
    }
    return dialog;
}

DialogConfirm *PageBookmarks::_deleteFolders()
{
    // Nothing is ticked: a toast says so, no dialog opens and the selection mode goes on.
    if (m_selectedIds.isEmpty()) {
        Notify::toast(QCoreApplication::translate("PageBookmark", "Please select at least one folder to delete!"));
        return nullptr;
    }
    QString message = QCoreApplication::translate("PageBookmark", "Deleting ");
    const QList<Folder> &folders = m_bookmarks->folders();
    // Names appear in the order of ticking; an id whose folder no longer exists adds nothing to
    // the question.
    for (const qint64 id : std::as_const(m_selectedIds)) {
        for (const Folder &folder : folders) {
            if (folder.id == id) {
                message += QLatin1Char('"') + folder.name + QStringLiteral("\", ");
                break;
            }
        }
    }
    message += QLatin1Char('?');
    // A copy, because m_selectedIds may be changed or cleared while the question is open or the
    // removal is running.
    const QList<qint64> ids = m_selectedIds;
    const QPointer<BookmarkProvider> bookmarks = m_bookmarks;
    DialogConfirm *dialog =
        ComponentConfirm::askDelete(this, m_theme, message, [ids, bookmarks] { return removeFolders(ids, bookmarks); });
    if (dialog) {
        const QPointer<PageBookmarks> self(this);
        // The mode ends only on acceptance; after a refusal the ticks are still there.
        connect(dialog, &DialogConfirm::accepted, this, [self] {
            if (self)
                self->exitSelectMode();
        });
    }
    return dialog;
}
