/*
 * Places items in equal-width columns, putting each in the column that currently ends highest. One
 * routine, doLayout, does all the arithmetic: heightForWidth runs it only to measure and
 * setGeometry runs it to move the items, so the height promised and the height used agree. The
 * last measured height is kept for a single width, and invalidate() forgets it. A change to the
 * items, columns or spacings therefore has to go through invalidate(), or a stale height would be
 * reported.
 */
#include "widgets/masonry-layout.h"

#include "widgets/grid-size.h"

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

MasonryLayout::MasonryLayout(QWidget *parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

MasonryLayout::~MasonryLayout()
{
    // The layout owns its items and QLayout does not delete them. takeAt() hands each one over and
    // returns null once the list is empty, which ends the loop.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void MasonryLayout::setColumns(int columns)
{
    // Clamped before the comparison, so asking for 0 columns in a one-column layout counts as no
    // change and keeps the cached height.
    columns = std::max(1, columns);
    if (columns == m_columns)
        return;
    m_columns = columns;
    invalidate();
}

void MasonryLayout::setSpacings(int crossSpacing, int mainSpacing)
{
    crossSpacing = std::max(0, crossSpacing);
    mainSpacing = std::max(0, mainSpacing);
    if (crossSpacing == m_crossSpacing && mainSpacing == m_mainSpacing)
        return;
    m_crossSpacing = crossSpacing;
    m_mainSpacing = mainSpacing;
    invalidate();
}

void MasonryLayout::applyGrid(const SizeGrid &grid)
{
    setColumns(grid.columns);
    setSpacings(int(std::lround(grid.crossSpacing)), int(std::lround(grid.mainSpacing)));
    setContentsMargins(grid.LRPadding());
}

void MasonryLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
    invalidate();
}

int MasonryLayout::count() const
{
    return int(m_items.size());
}

QLayoutItem *MasonryLayout::itemAt(int index) const
{
    // value() gives null for an index out of range, which is how Qt's own loops over a layout find
    // its end.
    return m_items.value(index);
}

QLayoutItem *MasonryLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem *item = m_items.takeAt(index);
    invalidate();
    return item;
}

Qt::Orientations MasonryLayout::expandingDirections() const
{
    return {};
}

bool MasonryLayout::hasHeightForWidth() const
{
    return true;
}

int MasonryLayout::heightForWidth(int width) const
{
    if (width != m_cachedWidth) {
        // The rectangle may have no height: placement uses only its position and width.
        m_cachedHeight = doLayout(QRect(0, 0, width, 0), false);
        m_cachedWidth = width;
    }
    return m_cachedHeight;
}

QSize MasonryLayout::minimumSize() const
{
    // As narrow as the widest item allows; the height follows heightForWidth.
    int width = 0;
    for (const QLayoutItem *item : m_items)
        width = std::max(width, item->minimumSize().width());
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), m.top() + m.bottom());
}

QSize MasonryLayout::sizeHint() const
{
    // Once placed, the width it has: its height there is already known, and
    // no other width is laid out for a hint.
    if (geometry().width() > 0) {
        const int placed = geometry().width();
        return QSize(placed, heightForWidth(placed));
    }
    int itemWidth = 0;
    for (const QLayoutItem *item : m_items)
        itemWidth = std::max(itemWidth, item->sizeHint().width());
    const QMargins m = contentsMargins();
    // For example, 3 columns of 100 with gaps of 10 and side margins of 5 give 300 + 20 + 10 =
    // 330.
    const int width = m_columns * itemWidth + (m_columns - 1) * m_crossSpacing + m.left() + m.right();
    return QSize(width, heightForWidth(width));
}

void MasonryLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, true);
}

void MasonryLayout::invalidate()
{
    m_cachedWidth = -1;
    QLayout::invalidate();
}

int MasonryLayout::doLayout(const QRect &rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int columns = std::max(1, m_columns);
    // The distance from one column's left edge to the next: column width plus gap. An area of 320
    // with 3 columns and gaps of 10 gives (320 - 20) / 3 + 10 = 110.
    const double pitch = std::max(0.0, double(area.width() - (columns - 1) * m_crossSpacing) / columns)
        + m_crossSpacing;
    // Where the next item of each column starts, relative to the top of the area.
    std::vector<int> nextTop(size_t(columns), 0);
    std::vector<bool> used(size_t(columns), false);
    for (QLayoutItem *item : m_items) {
        // A hidden widget's item is empty: it takes neither a place nor a gap.
        if (item->isEmpty())
            continue;
        const auto column = size_t(std::min_element(nextTop.begin(), nextTop.end()) - nextTop.begin());
        // Rounded from the column's edges, so the columns fill the width without drift.
        const int left = int(std::lround(double(column) * pitch));
        // Both edges are rounded, not the width: an area of 100 in 3 columns without gaps has
        // edges 0, 33, 67 and 100, so the widths are 33, 34 and 33.
        const int right = int(std::lround(double(column + 1) * pitch)) - m_crossSpacing;
        const int width = std::max(0, right - left);
        int height = item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
        // The upper bound is raised to the minimum height, because std::clamp is undefined when
        // its bounds are crossed.
        height = std::clamp(height, item->minimumSize().height(), std::max(item->minimumSize().height(),
                                                                          item->maximumSize().height()));
        if (apply)
            item->setGeometry(QRect(area.x() + left, area.y() + nextTop[column], width, height));
        nextTop[column] += height + m_mainSpacing;
        used[column] = true;
    }
    // The gap below a column's last item does not count. Heights 50, 80 and 30 in 2 columns with a
    // gap of 10: the third item starts at 60 in the first column, the columns end at 90 and 80,
    // and the content is 90 high.
    int contentHeight = 0;
    for (size_t c = 0; c < nextTop.size(); ++c) {
        if (used[c])
            contentHeight = std::max(contentHeight, nextTop[c] - m_mainSpacing);
    }
    const QMargins m = contentsMargins();
    return contentHeight + m.top() + m.bottom();
}
