#include "bookmarks/bookmark-folder-grid.h"

#include "bookmarks/bookmark-items-view.h"
#include "theme/icons.h"
#include "theme/palettes.h"
#include "theme/theme-provider.h"
#include "widgets/elided-label.h"
#include "widgets/icon-buttons.h"
#include "widgets/tiles.h"

#include <QApplication>
#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

QString kEmptyFolder()
{
    return QCoreApplication::translate("BookmarkFolderGrid", "এই ফোল্ডারে এখনো কোন আইটেম এড করা হয় নি!");
}

// Until a cell has been measured: a card, and an open folder's rows.
constexpr int kCardGuess = 64;
constexpr int kEmptyLineGuess = 56;

// Made beyond the view, above and below, in screen heights: the Tab key and the
// arrow keys always find the next folder made, and a scroll shows made cells.
constexpr double kBandScreens = 1.0;
// Dropped only once this far from the view, so scrolling back and forth does not
// make the same cells again and again.
constexpr double kKeepScreens = 3.0;

// Takes a widget out of the tree at once (searches and the Tab key no longer find
// it); it is deleted once whatever called us has returned.
void discard(QWidget *part)
{
    part->hide();
    part->setParent(nullptr);
    part->deleteLater();
}

} // namespace

// ---------------------------------------------------------------- FolderCell

FolderCell::FolderCell(ThemeProvider *theme, const FolderActions *actions, QWidget *parent)
    : QWidget(parent), m_theme(theme), m_actions(actions)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_leading = new xIcon(theme, xIcons::folder, 24);
    m_leading->setObjectName(QStringLiteral("folderLeading"));
    m_title = new xElidedLabel;
    m_title->setObjectName(QStringLiteral("folderName"));
    m_trailing = new xIcon(theme, xIcons::arrowDown, 24);
    m_trailing->setObjectName(QStringLiteral("folderTrailing"));
    styleTitle();
    connect(theme, &ThemeProvider::changed, this, &FolderCell::styleTitle);
    connect(theme, &ThemeProvider::changed, this, &FolderCell::styleMarks);

    CardTileOptions options;
    options.leading = m_leading;
    options.title = m_title;
    options.trailing = m_trailing;
    // A copy goes out: what the tap sets off may present this cell anew.
    options.onTap = [this] {
        const Folder folder = m_folder;
        if (m_actions->onTap)
            m_actions->onTap(folder);
    };
    options.onLongTap = [this] {
        const Folder folder = m_folder;
        if (!m_selectMode && m_actions->onEdit)
            m_actions->onEdit(folder);
    };
    m_card = new xCardTile(theme, options);
    m_card->setObjectName(QStringLiteral("folderCard"));
    // The right click and the menu key edit the folder too.
    m_card->tile()->installEventFilter(this);
    column->addWidget(m_card);
}

xTile *FolderCell::card() const
{
    return m_card->tile();
}

void FolderCell::styleTitle()
{
    if (!m_theme)
        return;
    QFont font = m_theme->font(QStringLiteral("p"));
    font.setWeight(QFont::Medium);
    m_title->setFont(font);
    QPalette palette = m_title->palette();
    palette.setColor(QPalette::WindowText, m_theme->palette().text);
    m_title->setPalette(palette);
}

void FolderCell::styleMarks()
{
    // The folder's colour, made to stand out from the card where it is pale.
    if (!m_theme || !m_shown)
        return;
    const QColor color = xColor::markOn(QColor::fromRgba(m_folder.color), m_theme->palette());
    m_leading->setColor(color);
    m_trailing->setColor(color);
}

void FolderCell::present(const Folder &folder, bool selectMode, bool selected)
{
    const bool first = !m_shown;
    const Folder was = std::exchange(m_folder, folder);
    const bool wasSelecting = std::exchange(m_selectMode, selectMode);
    m_selected = selected;
    m_shown = true;
    setObjectName(QStringLiteral("folder-%1").arg(folder.id));

    char32_t leading = xIcons::folder;
    if (selectMode)
        leading = selected ? xIcons::checkBox : xIcons::checkBoxBlank;
    m_leading->setCodePoint(leading);
    m_trailing->setCodePoint(folder.isExpanded && !selectMode ? xIcons::arrowUp : xIcons::arrowDown);
    styleMarks();
    if (first || was.name != folder.name) {
        m_title->setFullText(folder.name);
        card()->setAccessibleName(folder.name);
    }
    xTile *tile = card();
    if (selectMode) {
        tile->setAccessibleDescription(selected ? QCoreApplication::translate("BookmarkFolderGrid", "বেছে নেওয়া")
                                                : QCoreApplication::translate("BookmarkFolderGrid", "বেছে নেওয়া নয়"));
        tile->setTicked(selected);
        tile->setToolTip(folder.name);
    } else {
        tile->setAccessibleDescription(folder.isExpanded ? QStringLiteral("open") : QStringLiteral("closed"));
        tile->setTicked(std::nullopt);
        // The whole name first: the card may show it cut.
        tile->setToolTip(folder.name + QCoreApplication::translate("BookmarkFolderGrid", "\nবদলাতে চেপে ধরে রাখুন বা ডান-ক্লিক করুন"));
    }
    tile->update();

    // The posts: only remade when what they show changed.
    const bool showItems = folder.isExpanded && !selectMode;
    const bool hadItems = m_itemsPart != nullptr;
    const bool itemsChanged = first || wasSelecting != selectMode || was.isExpanded != folder.isExpanded || was.items != folder.items ||
        was.name != folder.name;
    if (!showItems) {
        setItemsPart(nullptr);
    } else if (!hadItems || itemsChanged) {
        setItemsPart(_itemsWidget(folder));
    }
}

QWidget *FolderCell::_itemsWidget(const Folder &folder)
{
    if (folder.items.isEmpty()) {
        auto *empty = new xTile(m_theme, m_theme->getText(kEmptyFolder(), QStringLiteral("p"), {.align = Qt::AlignHCenter}));
        empty->setObjectName(QStringLiteral("emptyFolder"));
        return empty;
    }
    const FolderActions *actions = m_actions;
    const Folder owner = folder;
    auto *view = new FolderItemsView(
        m_theme, folder.items,
        [actions](const FolderItem &item) {
            if (actions->onOpenItem)
                actions->onOpenItem(item);
        },
        [actions, owner](const FolderItem &item) {
            if (actions->onRemoveItem)
                actions->onRemoveItem(owner, item);
        });
    view->setAccessibleName(QCoreApplication::translate("BookmarkFolderGrid", "লেখাগুলো: ") + folder.name);
    return view;
}

void FolderCell::setItemsPart(QWidget *part)
{
    QWidget *old = std::exchange(m_itemsPart, part);
    if (old == part)
        return;
    // The focus in the old posts goes to the same row of the new ones (the next
    // post when one was removed), or to the card when the posts are gone.
    int focusRow = -1;
    bool hadFocus = false;
    if (old) {
        hadFocus = old->isAncestorOf(QApplication::focusWidget()) || old == QApplication::focusWidget();
        if (m_itemsView)
            focusRow = m_itemsView->currentRow();
    }
    m_itemsView = qobject_cast<FolderItemsView *>(part);
    if (part) {
        layout()->addWidget(part);
        part->show(); // now, not later from the event loop: the focus may go to it at once
    }
    if (old)
        discard(old);
    if (hadFocus) {
        if (m_itemsView) {
            m_itemsView->setCurrentRow(focusRow);
            m_itemsView->setFocus(Qt::OtherFocusReason);
        } else {
            card()->setFocus(Qt::OtherFocusReason);
        }
    }
    updateGeometry();
}

QList<QWidget *> FolderCell::tabStops() const
{
    QList<QWidget *> stops{card()};
    if (m_itemsView)
        stops << m_itemsView;
    return stops;
}

int FolderCell::heightForWidth(int width) const
{
    // A closed card has no height-for-width of its own: its size hint is its height.
    QLayout *column = layout();
    return column->hasHeightForWidth() ? column->totalHeightForWidth(width) : column->totalSizeHint().height();
}

QSize FolderCell::sizeHint() const
{
    return layout()->sizeHint();
}

bool FolderCell::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == card() && event->type() == QEvent::ContextMenu) {
        if (!m_selectMode && m_actions->onEdit) {
            const Folder folder = m_folder;
            m_actions->onEdit(folder);
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- FolderGrid

FolderGrid::FolderGrid(ThemeProvider *theme, QScrollArea *scroll, FolderActions actions, QWidget *parent)
    : QWidget(parent), m_theme(theme), m_scroll(scroll), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("folderGrid"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &FolderGrid::fill);
    scroll->viewport()->installEventFilter(this);
    // A new font may change every height.
    connect(theme, &ThemeProvider::changed, this, [this] {
        m_measured.clear();
        m_cardHeight = -1;
        relayout();
    });
}

void FolderGrid::setFolders(const QList<Folder> &folders, bool selectMode, const QList<qint64> &selected)
{
    const bool modeChanged = selectMode != m_selectMode;
    m_folders = folders;
    m_selectMode = selectMode;
    m_selected = QSet<qint64>(selected.cbegin(), selected.cend());
    m_index.clear();
    m_index.reserve(m_folders.size());
    for (qsizetype i = 0; i < m_folders.size(); ++i)
        m_index.insert(m_folders.at(i).id, int(i));

    // Cells of folders that are gone go; the others show their folder's new state
    // (a cell whose state is the same changes nothing).
    for (auto it = m_cells.begin(); it != m_cells.end();) {
        const auto at = m_index.constFind(it.key());
        if (at == m_index.constEnd()) {
            FolderCell *cell = it.value();
            const bool hadFocus = cell->isAncestorOf(QApplication::focusWidget());
            it = m_cells.erase(it);
            discard(cell);
            if (hadFocus) // the grid keeps it, not the window's next stop
                setFocus(Qt::OtherFocusReason);
            continue;
        }
        const Folder &folder = m_folders.at(*at);
        const bool selectedNow = m_selected.contains(folder.id);
        FolderCell *cell = it.value();
        if (modeChanged || !(cell->folder() == folder) || cell->card()->ticked().value_or(false) != (selectMode && selectedNow)) {
            const bool heightMayChange = modeChanged || cell->folder().isExpanded != folder.isExpanded ||
                cell->folder().items.size() != folder.items.size();
            cell->present(folder, selectMode, selectedNow);
            if (heightMayChange)
                m_measured.remove(folder.id);
        }
        ++it;
    }
    if (modeChanged)
        m_measured.clear();
    relayout();
}

void FolderGrid::setGrid(int columns, int crossSpacing, int mainSpacing)
{
    columns = std::max(1, columns);
    if (columns == m_columns && crossSpacing == m_cross && mainSpacing == m_main)
        return;
    m_columns = columns;
    m_cross = crossSpacing;
    m_main = mainSpacing;
    relayout();
}

QList<FolderCell *> FolderGrid::cells() const
{
    QList<std::pair<int, FolderCell *>> made;
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it)
        made.append({m_index.value(it.key()), it.value()});
    std::sort(made.begin(), made.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<FolderCell *> out;
    out.reserve(made.size());
    for (const auto &entry : made)
        out << entry.second;
    return out;
}

QRect FolderGrid::folderRect(qint64 id) const
{
    const auto at = m_index.constFind(id);
    if (at == m_index.constEnd() || *at >= m_placement.rects.size())
        return {};
    return m_placement.rects.at(*at);
}

FolderCell *FolderGrid::reveal(qint64 id)
{
    const QRect rect = folderRect(id);
    if (rect.isNull())
        return nullptr;
    if (m_scroll && m_scroll->widget()) {
        const QPoint inBody = mapTo(m_scroll->widget(), rect.topLeft());
        m_scroll->ensureVisible(inBody.x(), inBody.y() + rect.height() / 2, 0, rect.height() / 2 + 20);
    }
    fill();
    return cellOf(id);
}

void FolderGrid::focusPosts(qint64 id, int row)
{
    FolderCell *cell = reveal(id);
    if (!cell)
        return;
    if (FolderItemsView *posts = cell->itemsView()) {
        posts->setCurrentRow(row);
        posts->setFocus(Qt::OtherFocusReason);
    } else {
        cell->card()->setFocus(Qt::OtherFocusReason);
    }
}

int FolderGrid::columnWidth(int width) const
{
    return std::max(0, (width - (m_columns - 1) * m_cross) / m_columns);
}

int FolderGrid::estimatedHeight(const Folder &folder) const
{
    const int card = m_cardHeight > 0 ? m_cardHeight : kCardGuess;
    if (!folder.isExpanded || m_selectMode)
        return card;
    if (folder.items.isEmpty())
        return card + kEmptyLineGuess;
    return card + int(folder.items.size()) * (FolderItemsView::kRowHeight + FolderItemsView::kGap);
}

int FolderGrid::heightOf(const Folder &folder) const
{
    const auto measured = m_measured.constFind(folder.id);
    return measured != m_measured.constEnd() ? *measured : estimatedHeight(folder);
}

FolderGrid::Placement FolderGrid::placeAt(int width) const
{
    // As the masonry layout of the other grids: each folder in the column that ends
    // highest (the leftmost on a tie), columns edged by rounding so they fill the
    // width. A folder keeps the column it was given while the number of columns
    // stays: a folder made or imported goes to the shortest column without
    // moving the others to other columns.
    Placement out;
    out.rects.reserve(m_folders.size());
    const int columns = std::max(1, m_columns);
    if (m_columnsAssigned != columns) {
        m_columnOf.clear();
        m_columnsAssigned = columns;
    }
    const double pitch = std::max(0.0, double(width - (columns - 1) * m_cross) / columns) + m_cross;
    std::vector<int> load(size_t(columns), 0);
    std::vector<int> columnOf(size_t(m_folders.size()), -1);
    for (qsizetype i = 0; i < m_folders.size(); ++i) {
        const auto kept = m_columnOf.constFind(m_folders.at(i).id);
        if (kept != m_columnOf.cend() && *kept < columns) {
            columnOf[size_t(i)] = *kept;
            load[size_t(*kept)] += heightOf(m_folders.at(i)) + m_main;
        }
    }
    for (qsizetype i = 0; i < m_folders.size(); ++i) {
        if (columnOf[size_t(i)] >= 0)
            continue;
        const int column = int(std::min_element(load.begin(), load.end()) - load.begin());
        columnOf[size_t(i)] = column;
        load[size_t(column)] += heightOf(m_folders.at(i)) + m_main;
        m_columnOf.insert(m_folders.at(i).id, column);
    }
    std::vector<int> nextTop(size_t(columns), 0);
    std::vector<bool> used(size_t(columns), false);
    for (qsizetype i = 0; i < m_folders.size(); ++i) {
        const auto column = size_t(columnOf[size_t(i)]);
        const int left = int(std::lround(double(column) * pitch));
        const int right = int(std::lround(double(column + 1) * pitch)) - m_cross;
        const int height = heightOf(m_folders.at(i));
        out.rects << QRect(left, nextTop[column], std::max(0, right - left), height);
        nextTop[column] += height + m_main;
        used[column] = true;
    }
    for (size_t c = 0; c < nextTop.size(); ++c) {
        if (used[c])
            out.height = std::max(out.height, nextTop[c] - m_main);
    }
    return out;
}

void FolderGrid::relayout()
{
    if (columnWidth(width()) != m_measuredWidth) {
        m_measured.clear();
        m_measuredWidth = columnWidth(width());
    }
    m_placement = placeAt(width());
    m_placedWidth = width();
    updateGeometry();
    fill();
}

int FolderGrid::heightForWidth(int width) const
{
    if (width == m_placedWidth)
        return m_placement.height;
    return placeAt(width).height;
}

QSize FolderGrid::sizeHint() const
{
    return {width() > 0 ? width() : 400, heightForWidth(width() > 0 ? width() : 400)};
}

QSize FolderGrid::minimumSizeHint() const
{
    return {0, 0};
}

FolderCell *FolderGrid::make(int index)
{
    const Folder &folder = m_folders.at(index);
    auto *cell = new FolderCell(m_theme, &m_actions, this);
    cell->present(folder, m_selectMode, m_selected.contains(folder.id));
    m_cells.insert(folder.id, cell);
    return cell;
}

void FolderGrid::fill()
{
    if (!m_scroll)
        return;
    if (m_filling) { // asked again from inside (the view moved as the grid grew)
        m_refill = true;
        return;
    }
    m_filling = true;
    m_refill = false;
    bool made = false;
    // A few rounds at most: a cell measured taller than reckoned moves those below
    // it, which may bring others into the band.
    for (int round = 0; round < 4; ++round) {
        const QWidget *viewport = m_scroll->viewport();
        const int viewHeight = std::max(viewport->height(), 400);
        const int top = mapFrom(viewport, QPoint(0, 0)).y();
        const int bandTop = top - int(viewHeight * kBandScreens);
        const int bandBottom = top + viewHeight + int(viewHeight * kBandScreens);
        const int keepTop = top - int(viewHeight * kKeepScreens);
        const int keepBottom = top + viewHeight + int(viewHeight * kKeepScreens);

        // Far cells go, unless they hold the focus.
        QWidget *focus = QApplication::focusWidget();
        for (auto it = m_cells.begin(); it != m_cells.end();) {
            const QRect r = folderRect(it.key());
            if ((r.bottom() < keepTop || r.top() > keepBottom) && !it.value()->isAncestorOf(focus)) {
                FolderCell *cell = it.value();
                it = m_cells.erase(it);
                discard(cell);
                continue;
            }
            ++it;
        }

        bool moved = false;
        const int columnW = columnWidth(width());
        for (int i = 0; i < m_placement.rects.size(); ++i) {
            const QRect r = m_placement.rects.at(i);
            if (r.bottom() < bandTop || r.top() > bandBottom)
                continue;
            const qint64 id = m_folders.at(i).id;
            FolderCell *cell = m_cells.value(id);
            if (!cell) {
                cell = make(i);
                made = true;
            }
            if (!m_measured.contains(id) && columnW > 0) {
                const int h = cell->heightForWidth(r.width());
                m_measured.insert(id, h);
                if (!m_folders.at(i).isExpanded || m_selectMode)
                    m_cardHeight = h;
                if (h != r.height())
                    moved = true;
            }
        }
        if (moved) {
            m_placement = placeAt(width());
            updateGeometry();
            continue;
        }
        break;
    }
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
        const QRect r = folderRect(it.key());
        it.value()->setGeometry(r);
        if (!it.value()->isVisible() && isVisible())
            it.value()->show();
    }
    m_filling = false;
    if (made && onCellsMade)
        onCellsMade();
    if (m_refill)
        fill();
}

void FolderGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

bool FolderGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (m_scroll && watched == m_scroll->viewport() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        fill();
    return QWidget::eventFilter(watched, event);
}

bool FolderGrid::event(QEvent *event)
{
    // A cell shown or changed asks for a new layout: only the cells made are
    // measured again, and the folders placed anew only when one of them differs.
    if (event->type() == QEvent::LayoutRequest) {
        bool moved = false;
        for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
            const QRect r = folderRect(it.key());
            if (r.isNull())
                continue;
            const int h = it.value()->heightForWidth(r.width());
            if (m_measured.value(it.key(), -1) != h) {
                m_measured.insert(it.key(), h);
                moved = moved || h != r.height();
            }
        }
        if (moved) {
            m_placement = placeAt(width());
            updateGeometry();
            fill();
        }
        return true;
    }
    return QWidget::event(event);
}
