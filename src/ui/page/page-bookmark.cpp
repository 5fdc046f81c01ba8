#include "page/page-bookmark.h"

#include "components/InputBox1.h"
#include "components/component-add-bookmark.h"
#include "components/component-confirm.h"
#include "components/component-demo-folders.h"
#include "components/loading-scaffold.h"
#include "constants/x-icons.h"
#include "helper/global.h"
#include "helper/log.h"
#include "helper/notifier.h"
#include "helper/router.h"
#include "helper/size.h"
#include "helper/ui.h"
#include "helper/util.h"
#include "provider/bookmark-provider.h"
#include "provider/theme-provider.h"
#include "widgets/animated-card-surface.h"
#include "widgets/dialog-confirm.h"
#include "widgets/masonry-layout.h"
#include "widgets/widgets.h"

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
const QColor kRed = QColor::fromRgba(0xFFF44336);
constexpr int kPad = 16;     // inside a row, as in the list tiles
constexpr int kSpacing = 16; // between the number and the texts
} // namespace

// ---------------------------------------------------------------- FolderItemsView

FolderItemsView::FolderItemsView(ThemeProvider *theme, const QList<FolderItem> &items,
                                 std::function<void(const FolderItem &)> onTap,
                                 std::function<void(const FolderItem &)> onLongTap, QWidget *parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_items(items)
    , m_onTap(std::move(onTap))
    , m_onLongTap(std::move(onLongTap))
{
    setObjectName(QStringLiteral("folderItems"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Posts of the folder"));
    m_longTimer.setSingleShot(true);
    m_longTimer.setInterval(xTapArea::kLongTapMs);
    connect(&m_longTimer, &QTimer::timeout, this, [this] {
        if (m_pressed >= 0) {
            m_longFired = true;
            const int row = std::exchange(m_pressed, -1);
            update();
            longActivate(row);
        }
    });
    setCurrent(0);
}

QString FolderItemsView::numberText(int row) const
{
    return t_num(count() - row);
}

QSize FolderItemsView::sizeHint() const
{
    return {200, count() * (kRowHeight + kGap)};
}

QRect FolderItemsView::rowRect(int row) const
{
    return {kInset, row * (kRowHeight + kGap), qMax(0, width() - 2 * kInset), kRowHeight};
}

int FolderItemsView::rowAt(const QPoint &pos) const
{
    if (pos.x() < kInset || pos.x() >= width() - kInset || pos.y() < 0)
        return -1;
    const int row = pos.y() / (kRowHeight + kGap);
    if (row >= count() || pos.y() - row * (kRowHeight + kGap) >= kRowHeight)
        return -1;
    return row;
}

void FolderItemsView::setCurrent(int row)
{
    if (count() == 0)
        return;
    m_current = qBound(0, row, count() - 1);
    const FolderItem &it = m_items.at(m_current);
    setAccessibleDescription(numberText(m_current) + QStringLiteral(". ") + it.postTitle + QStringLiteral(", ")
                             + it.authorName);
    update();
}

void FolderItemsView::activate(int row)
{
    if (row < 0 || row >= count() || !m_onTap)
        return;
    const auto onTap = m_onTap;
    onTap(m_items.at(row));
}

void FolderItemsView::longActivate(int row)
{
    if (row < 0 || row >= count() || !m_onLongTap)
        return;
    const auto onLongTap = m_onLongTap;
    onLongTap(m_items.at(row));
}

void FolderItemsView::paintEvent(QPaintEvent *event)
{
    if (!m_theme || count() == 0)
        return;
    const ColorPalette &pal = m_theme->palette();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont numberFont = m_theme->font(QStringLiteral("p2"));
    const QFont titleFont = m_theme->font(QStringLiteral("p"));
    const QFont authorFont = m_theme->font(QStringLiteral("p3"));
    const QFontMetrics numberMetrics(numberFont);
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics authorMetrics(authorFont);
    // One width for every number, so the titles line up.
    const int numberWidth = numberMetrics.horizontalAdvance(t_num(count())) + 2;
    const int textHeight = titleMetrics.height() + 2 + authorMetrics.height();

    const int first = qMax(0, event->rect().top() / (kRowHeight + kGap));
    const int last = qMin(count() - 1, event->rect().bottom() / (kRowHeight + kGap));
    for (int row = first; row <= last; ++row) {
        const QRect box = rowRect(row);
        if (row == m_pressed || row == m_hover) {
            QPainterPath path;
            path.addRoundedRect(QRectF(box), 5, 5);
            QColor fill = pal.hoverCard;
            if (row == m_pressed)
                fill.setAlphaF(qMin(1.0, fill.alphaF() * 1.6));
            p.fillPath(path, fill);
        }
        if (row == m_current && hasFocus())
            paintFocusRing(p, QRectF(box), 5, pal);
        const FolderItem &it = m_items.at(row);
        const QRect inner = box.adjusted(kPad, 8, -kPad, -8);
        p.setFont(numberFont);
        p.setPen(pal.text);
        p.drawText(QRect(inner.left(), inner.top(), numberWidth, inner.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   numberText(row));
        const int textLeft = inner.left() + numberWidth + kSpacing;
        const int textWidth = qMax(0, inner.right() - textLeft);
        const int top = inner.top() + (inner.height() - textHeight) / 2;
        p.setFont(titleFont);
        p.drawText(QRect(textLeft, top, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   titleMetrics.elidedText(it.postTitle, Qt::ElideRight, textWidth));
        p.setFont(authorFont);
        p.setPen(pal.link);
        p.drawText(QRect(textLeft, top + titleMetrics.height() + 2, textWidth, authorMetrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, authorMetrics.elidedText(it.authorName, Qt::ElideRight, textWidth));
    }
}

void FolderItemsView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = rowAt(event->position().toPoint());
    m_longFired = false;
    if (m_pressed >= 0) {
        setCurrent(m_pressed);
        m_longTimer.start();
    }
    update();
    event->accept();
}

void FolderItemsView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_longTimer.stop();
    const int pressed = std::exchange(m_pressed, -1);
    update();
    if (!m_longFired && pressed >= 0 && rowAt(event->position().toPoint()) == pressed)
        activate(pressed);
    event->accept();
}

void FolderItemsView::mouseMoveEvent(QMouseEvent *event)
{
    const int row = rowAt(event->position().toPoint());
    if (m_pressed >= 0 && row != m_pressed) {
        m_longTimer.stop();
        m_pressed = -1;
    }
    if (row != m_hover) {
        m_hover = row;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void FolderItemsView::leaveEvent(QEvent *event)
{
    m_hover = -1;
    update();
    QWidget::leaveEvent(event);
}

void FolderItemsView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        if (m_current == 0) {
            event->ignore(); // let the scroll area have it
            return;
        }
        setCurrent(m_current - 1);
        break;
    case Qt::Key_Down:
        if (m_current >= count() - 1) {
            event->ignore();
            return;
        }
        setCurrent(m_current + 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        activate(m_current);
        break;
    case Qt::Key_Delete:
        longActivate(m_current);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void FolderItemsView::contextMenuEvent(QContextMenuEvent *event)
{
    const int row = event->reason() == QContextMenuEvent::Mouse ? rowAt(event->pos()) : m_current;
    if (row >= 0) {
        setCurrent(row);
        longActivate(row);
    }
    event->accept();
}

void FolderItemsView::focusInEvent(QFocusEvent *event)
{
    update();
    QWidget::focusInEvent(event);
}

void FolderItemsView::focusOutEvent(QFocusEvent *event)
{
    update();
    QWidget::focusOutEvent(event);
}

bool FolderItemsView::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int row = rowAt(help->pos());
        if (row >= 0)
            QToolTip::showText(help->globalPos(), m_items.at(row).postTitle + QLatin1Char('\n') + m_items.at(row).authorName,
                               this, rowRect(row));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

// ---------------------------------------------------------------- ImportExportSheet

ImportExportSheet::ImportExportSheet(ThemeProvider *theme, const QString &buttonLabel, const QString &text,
                                     const QString &description, std::function<void(ImportExportSheet *)> action,
                                     const QString &title, std::function<void(ImportExportSheet *)> onPaste,
                                     QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("importExportSheet"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = xUI::scrollArea(false);
    auto *surface = new AnimatedCardSurface(theme);
    m_surface = surface;
    auto *column = new QVBoxLayout(surface);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(0);
    QLabel *heading = theme->getText(title, QStringLiteral("h4"));
    heading->setObjectName(QStringLiteral("sheetTitle"));
    column->addWidget(heading);
    column->addSpacing(20);
    QLabel *about = theme->getText(description, QStringLiteral("p"));
    about->setObjectName(QStringLiteral("sheetDescription"));
    column->addWidget(about);
    column->addSpacing(20);

    InputBoxOptions boxOptions;
    boxOptions.enabled = false;
    m_box = new InputBox1(theme, boxOptions);
    m_box->setObjectName(QStringLiteral("sheetText"));
    m_box->setAccessibleName(title);
    column->addWidget(m_box);
    column->addSpacing(20);
    setText(text);

    const QPointer<ImportExportSheet> self(this);
    const bool isCopy = buttonLabel == QLatin1String("Copy");
    if (!isCopy) {
        CardTileOptions pasteOptions;
        pasteOptions.title = theme->getText(QStringLiteral("Paste"), QStringLiteral("p"), {.align = Qt::AlignHCenter});
        pasteOptions.onTap = [self, onPaste] {
            if (self && onPaste)
                onPaste(self);
        };
        auto *paste = new xCardTile(theme, pasteOptions);
        paste->setObjectName(QStringLiteral("sheetPaste"));
        paste->tile()->setAccessibleName(QStringLiteral("Paste"));
        column->addWidget(paste);
    }
    auto *face = new QWidget;
    auto *row = new QHBoxLayout(face);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addStretch(1);
    row->addWidget(new xIcon(theme, isCopy ? xIcons::copy : xIcons::download, 24, theme->palette().text), 0,
                   Qt::AlignVCenter);
    QLabel *label = theme->getText(buttonLabel, QStringLiteral("p"));
    label->setWordWrap(false);
    row->addWidget(label, 0, Qt::AlignVCenter);
    row->addStretch(1);
    face->setAttribute(Qt::WA_TransparentForMouseEvents);
    CardTileOptions actionOptions;
    actionOptions.title = face;
    actionOptions.onTap = [self, action] {
        if (self && action)
            action(self);
    };
    auto *button = new xCardTile(theme, actionOptions);
    button->setObjectName(QStringLiteral("sheetAction"));
    button->tile()->setAccessibleName(buttonLabel);
    column->addWidget(button);
    column->addStretch(1);

    scroll->setWidget(surface);
    outer->addWidget(scroll);
}

QString ImportExportSheet::preview(const QString &text)
{
    QString shown = text.size() > kPreviewChars ? text.left(kPreviewChars) : text;
    // Never end on half of a surrogate pair.
    if (shown.size() < text.size() && !shown.isEmpty() && shown.back().isHighSurrogate())
        shown.chop(1);
    // One line: breaks show as spaces.
    shown.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (shown.size() < text.size())
        shown += QStringLiteral(" … (") + QString::number(text.size()) + QStringLiteral(" characters)");
    return shown;
}

void ImportExportSheet::setText(const QString &text)
{
    m_text = text;
    m_box->setText(preview(text));
    m_box->controller()->setCursorPosition(0);
}

QSize ImportExportSheet::sizeHint() const
{
    return m_surface->sizeHint();
}

int ImportExportSheet::heightForWidth(int width) const
{
    const QLayout *layout = m_surface->layout();
    return layout->hasHeightForWidth() ? layout->heightForWidth(width) : m_surface->sizeHint().height();
}

// ---------------------------------------------------------------- PageBookmarks

PageBookmarks::PageBookmarks(ThemeProvider *theme, BookmarkProvider *bookmarks, QWidget *parent)
    : QWidget(parent)
    , m_theme(theme ? theme : ThemeProvider::of())
    , m_bookmarks(bookmarks ? bookmarks : BookmarkProvider::of())
{
    setObjectName(QStringLiteral("pageBookmarks"));
    const QPointer<PageBookmarks> self(this);
    auto *add = new xIconButton(m_theme, xIcons::add, [self] {
        if (self && !self->m_bookmarks->isDamaged())
            xRoute::pushNamed(self, QStringLiteral("/create-folder"));
    });
    add->setObjectName(QStringLiteral("addFolder"));
    m_add = add;
    add->setToolTip(QStringLiteral("Add Folder"));
    add->setAccessibleName(QStringLiteral("Add Folder"));
    ScaffoldOptions options;
    options.actions = {add, xUI::btnSettings(this)};
    m_scroll = xUI::scrollArea(true);
    m_scroll->setObjectName(QStringLiteral("bookmarksScroll"));
    m_scaffold = new LoadingScaffold(m_theme, m_bookmarks->isLoading(), QStringLiteral("বুকমার্ক"), m_scroll, options);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scaffold);

    connect(m_theme, &ThemeProvider::changed, this, &PageBookmarks::draw);
    connect(m_bookmarks, &BookmarkProvider::changed, this, &PageBookmarks::draw);
    draw();
}

void PageBookmarks::draw()
{
    if (!m_theme || !m_bookmarks)
        return;
    ++m_draws;
    m_scaffold->setLoading(m_bookmarks->isLoading());
    // Nothing that would write to a damaged folder file is offered.
    m_add->setVisible(!m_bookmarks->isDamaged());
    if (m_bookmarks->isDamaged())
        m_selectMode = false;
    // A redraw (a folder opened, an item removed) keeps the reader's place.
    const int scrolled = m_scroll->verticalScrollBar()->value();
    QWidget *body = buildBody();
    delete m_scroll->takeWidget();
    m_scroll->setWidget(body);
    body->setAutoFillBackground(false);
    applyGrid();
    xUI::restoreScroll(m_scroll, body, scrolled);
}

QWidget *PageBookmarks::buildBody()
{
    ThemeProvider *theme = m_theme;
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("bookmarksBody"));
    m_column = body;
    auto *column = new QVBoxLayout(body);
    column->setSpacing(0);

    m_grid = nullptr;
    if (m_bookmarks->isDamaged()) {
        column->addWidget(
            ComponentDemoFolders::damagedFileUI(theme, ComponentDemoFolders::kDamagedFolders, m_bookmarks->damagedPath()));
        column->addStretch(1);
        return body;
    }
    if (m_selectMode) {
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
        column->addWidget(ComponentDemoFolders::demoFolderInsertAskUI(this, theme, m_bookmarks));
    }
    if (m_selectMode)
        column->addWidget(_uiSelectModeButtons());
    column->addStretch(1);
    return body;
}

QWidget *PageBookmarks::folderCell(const Folder &folder)
{
    ThemeProvider *theme = m_theme;
    const QColor color = QColor::fromRgba(folder.color);
    auto *cell = new QWidget;
    cell->setObjectName(QStringLiteral("folder-%1").arg(folder.id));
    auto *column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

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
    options.trailing = new xIcon(theme, folder.isExpanded && !m_selectMode ? xIcons::arrowUp : xIcons::arrowDown, 24,
                                 color);
    options.trailing->setObjectName(QStringLiteral("folderTrailing"));
    const QPointer<PageBookmarks> self(this);
    options.onTap = [self, folder] {
        if (self)
            self->tapFolder(folder);
    };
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
    card->tile()->installEventFilter(this);
    column->addWidget(card);
    if (QWidget *items = _itemsWidget(folder))
        column->addWidget(items);
    return cell;
}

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

void PageBookmarks::applyGrid()
{
    if (!m_column)
        return;
    const SizeGrid grid = xSize::getSpaceGrid(this);
    const int side = qRound(grid.sidePadding);
    m_column->layout()->setContentsMargins(side + 20, 20, side + 20, 20);
    if (m_grid) {
        m_grid->setColumns(qMax(1, grid.columns));
        m_grid->setSpacings(qRound(grid.crossSpacing), qRound(grid.mainSpacing));
    }
}

void PageBookmarks::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyGrid();
}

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
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void PageBookmarks::enterSelectMode(const QString &modeName)
{
    m_modeName = modeName;
    m_selectMode = true;
    m_selectedIds.clear();
    draw();
}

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
    if (m_selectedIds.contains(folder.id))
        m_selectedIds.removeAll(folder.id);
    else
        m_selectedIds << folder.id;
    draw();
}

void PageBookmarks::editFolder(const Folder &folder)
{
    xRoute::pushNamed(this, QStringLiteral("/create-folder"), QVariant::fromValue(folder));
}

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

QCoro::Task<bool> removeItem(FolderItem item, QPointer<BookmarkProvider> bookmarks)
{
    co_await item.remove();
    if (bookmarks)
        bookmarks->load();
    co_return true;
}

QCoro::Task<bool> removeFolders(QList<qint64> ids, QPointer<BookmarkProvider> bookmarks)
{
    for (const qint64 id : std::as_const(ids)) {
        if (!bookmarks)
            co_return false;
        // Looked up again: a folder may have gone since the question was asked.
        const QList<Folder> folders = bookmarks->folders();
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
    return ComponentConfirm::askDelete(this, m_theme, message, [item, bookmarks] { return removeItem(item, bookmarks); });
}

DialogConfirm *PageBookmarks::_deleteFolders()
{
    if (m_selectedIds.isEmpty()) {
        Notify::toast(QStringLiteral("Please select at least one folder to delete!"));
        return nullptr;
    }
    QString message = QStringLiteral("Deleting ");
    const QList<Folder> &folders = m_bookmarks->folders();
    for (const qint64 id : std::as_const(m_selectedIds)) {
        for (const Folder &folder : folders) {
            if (folder.id == id) {
                message += QLatin1Char('"') + folder.name + QStringLiteral("\", ");
                break;
            }
        }
    }
    message += QLatin1Char('?');
    const QList<qint64> ids = m_selectedIds;
    const QPointer<BookmarkProvider> bookmarks = m_bookmarks;
    DialogConfirm *dialog =
        ComponentConfirm::askDelete(this, m_theme, message, [ids, bookmarks] { return removeFolders(ids, bookmarks); });
    if (dialog) {
        const QPointer<PageBookmarks> self(this);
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
    theme = theme ? theme : ThemeProvider::of(context);
    auto *sheet = new ImportExportSheet(theme, buttonLabel, text, description, std::move(action), title,
                                        std::move(onPaste));
    BottomPanel *panel = BottomPanel::open(context, sheet);
    if (panel)
        panel->setObjectName(QStringLiteral("importExportPanel"));
    return panel;
}

QCoro::Task<> PageBookmarks::_export()
{
    if (m_selectedIds.isEmpty()) {
        Notify::toast(QStringLiteral("Please select at least one folder to export!"));
        co_return;
    }
    const QPointer<PageBookmarks> self(this);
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
    if (!self)
        co_return;
    const QPointer<ThemeProvider> theme = m_theme;
    _importExportModal(
        this, m_theme, QStringLiteral("Copy"), text,
        QStringLiteral("Copy and save this whole text somewhere! Don't edit this manually, unless you know what you "
                       "are doing! :)"),
        [theme](ImportExportSheet *sheet) {
            Util::copyToCB(sheet, theme, sheet->text(), {.toastMsg = QStringLiteral("Copied!")});
        },
        QStringLiteral("Export Bookmarks"));
}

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
            const QMimeData *data = QGuiApplication::clipboard() ? QGuiApplication::clipboard()->mimeData() : nullptr;
            const QString text = data && data->hasText() ? data->text() : QString();
            if (text.trimmed().isEmpty()) {
                Notify::toast(QStringLiteral("Your copied data is empty!"));
                return;
            }
            sheet->setText(text);
        });
}

QCoro::Task<> PageBookmarks::_runImport(QPointer<ImportExportSheet> sheet)
{
    // One import at a time: a second tap would store every folder twice.
    if (m_importing || !sheet)
        co_return;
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
    if (self)
        m_importing = false;
    if (bookmarks)
        bookmarks->load();
    if (!imported || !sheet)
        co_return;
    for (QWidget *w = sheet; w; w = w->parentWidget()) {
        if (auto *panel = qobject_cast<BottomPanel *>(w)) {
            panel->close();
            break;
        }
    }
}
