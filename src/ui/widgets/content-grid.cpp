/*
 * Lays titles out as tiles of varying height, each in the column that is shortest at that moment,
 * and paints them. Placement goes strictly in row order and in steps: what is in sight at once,
 * the rest in short slices from the event loop, and sooner when a query or a paint needs it. The
 * number of rectangles is therefore also the next row to place. The view does not scroll itself:
 * it takes the full height of its tiles, estimated until all are placed, and asks the enclosing
 * scroll area to show a tile.
 */
#include "widgets/content-grid.h"

#include "base/ui-language.h"

#include "theme/color-palette.h"
#include "theme/palettes.h"
#include "theme/theme-provider.h"
#include "widgets/painting.h"

#include <QElapsedTimer>
#include <QFontMetrics>
#include <QtMath>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------- ContentGridView

namespace {
// The tile: 5 inside left and right, 8 above and below, 16 between the text
// and the trailing number, 2 between title and writer, at least 64 tall.
constexpr int kPadX = 5;
constexpr int kPadY = 8;
constexpr int kTrailingGap = 16;
constexpr int kLineGap = 2;
constexpr int kMinHeight = 64;
constexpr qreal kRadius = 5;

// The nearest scroll area above the widget, or null when it sits in none; callers handle both.
QScrollArea *enclosingScrollArea(QWidget *widget)
{
    for (QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(w))
            return area;
    }
    return nullptr;
}
} // namespace

ContentGridView::ContentGridView(ThemeProvider *theme, QWidget *parent)
    : QAbstractItemView(parent)
    , m_theme(theme)
{
    setObjectName(QStringLiteral("contentGrid"));
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAutoScroll(false);
    // Moves must arrive with no button held, or tiles would not light up under the pointer.
    setMouseTracking(true);
    setTabKeyNavigation(false);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedHeight(m_height);
    m_more.setSingleShot(true);
    // A zero interval runs one slice per pass of the event loop, so input and painting get their
    // turn between slices.
    m_more.setInterval(0);
    connect(&m_more, &QTimer::timeout, this, &ContentGridView::continueLayout);
    m_heightDue.setSingleShot(true);
    // Restarting a single-shot timer merges the requests of many queries into one change of
    // height.
    m_heightDue.setInterval(0);
    connect(&m_heightDue, &QTimer::timeout, this, &ContentGridView::updateHeight);
    connect(m_theme, &ThemeProvider::changed, this, [this] {
        // A theme can change the fonts while width and row count stay the same; -1 matches no real
        // width, so relayout cannot return early.
        m_layoutWidth = -1;
        relayout();
        viewport()->update();
    });
}

void ContentGridView::setGrid(int columns, int crossSpacing, int mainSpacing)
{
    // At least one column, since widths and the height estimate are divided by this number.
    columns = qMax(1, columns);
    if (columns == m_columns && crossSpacing == m_crossSpacing && mainSpacing == m_mainSpacing)
        return;
    m_columns = columns;
    m_crossSpacing = qMax(0, crossSpacing);
    m_mainSpacing = qMax(0, mainSpacing);
    m_layoutWidth = -1;
    relayout();
}

void ContentGridView::setModel(QAbstractItemModel *model)
{
    ++m_generation;
    QAbstractItemView::setModel(model);
    m_layoutWidth = -1;
    relayout();
}

// A reset of the model arrives here. The new generation lets the old rows' accessible interfaces
// be dropped, and the hovered and pressed rows are forgotten because they are numbers into the old
// rows. The layout is forced, as the new list may have as many rows as the old one.
void ContentGridView::reset()
{
    ++m_generation;
    QAbstractItemView::reset();
    m_hovered = -1;
    m_pressed = -1;
    m_layoutWidth = -1;
    relayout();
    viewport()->update();
}

void ContentGridView::updateGeometries()
{
    QAbstractItemView::updateGeometries();
    relayout();
}

// The width inside a tile's padding: an area of 400 with two columns and a spacing of 10 gives
// columns of 195 and 185 for text. The division rounds down, while placeNext may make a tile a
// pixel wider, so painted text needs no more lines than were measured.
int ContentGridView::textWidth() const
{
    const int area = width() - 2 * kPadding;
    const int columnWidth = (area - (m_columns - 1) * m_crossSpacing) / m_columns;
    return qMax(1, columnWidth - 2 * kPadX);
}

// What title and writer may use beside the trailing text: 185 less the gap of 16 and a trailing
// width of 45 leaves 124. The floor of 1 covers a trailing text wider than the tile.
qreal ContentGridView::textWidthBeside(const QString &trailing, int textWidth)
{
    return qMax(1.0, textWidth - kTrailingGap - m_small.width(trailing));
}

int ContentGridView::tileHeight(int row, int textWidth)
{
    const QModelIndex index = model()->index(row, 0);
    const qreal width = textWidthBeside(index.data(ContentListModel::TrailingRole).toString(), textWidth);
    const int text = m_title.lineCount(index.data(Qt::DisplayRole).toString(), width) * m_title.lineHeight()
        + kLineGap + m_small.lineCount(index.data(ContentListModel::AuthorRole).toString(), width) * m_small.lineHeight();
    // Two title lines of 24, the gap of 2 and a writer line of 18 make 68, so the tile is 84 tall;
    // with one title line the sum is 60 and the minimum of 64 applies.
    return qMax(kMinHeight, text + 2 * kPadY);
}

// Throws the whole placement away and starts again, unless width and row count are unchanged.
// Callers that changed something else, such as fonts, columns or texts, set m_layoutWidth to -1
// first.
void ContentGridView::relayout()
{
    const int rows = model() ? model()->rowCount() : 0;
    const int w = width();
    if (w == m_layoutWidth && rows == m_rows)
        return;
    // Recorded before any placing: placeNext reads the width, and the resize caused by
    // updateHeight comes back into relayout, where the match ends it.
    m_layoutWidth = w;
    m_rows = rows;
    if (m_theme) {
        m_title.setFont(m_theme->font(QStringLiteral("p")));
        m_small.setFont(m_theme->font(QStringLiteral("p2")));
    }
    m_rects.clear();
    m_columnOf.clear();
    m_columnRows = QList<QList<int>>(m_columns);
    m_nextTop = QList<int>(m_columns, kPadding);
    m_placedHeight = 0;
    // What is in sight (and a window's height more) now, the rest a piece at
    // a time from the event loop: the first frame does not wait for the
    // measuring of every title.
    const QRect seen = visibleRegion().boundingRect();
    // A hidden view has an empty visible region and is placed from the top. With the visible part
    // ending at 700 and a window 900 tall, tiles are placed until every column has passed 1600.
    layoutUntil((seen.isEmpty() ? 0 : seen.bottom()) + qMax(window()->height(), 600));
    updateHeight();
    if (m_rects.size() < m_rows)
        m_more.start();
}

// Places the next row; the caller must have checked that one is left.
void ContentGridView::placeNext()
{
    const int row = int(m_rects.size());
    // The pitch stays fractional and each edge is rounded by itself, so rounding errors do not add
    // up. A 400 wide area with three columns and a spacing of 10 has a pitch of 136.67: the
    // columns start at 0, 137 and 273, and the last ends exactly at 400.
    const double pitch = qMax(0.0, double(m_layoutWidth - 2 * kPadding - (m_columns - 1) * m_crossSpacing) / m_columns)
        + m_crossSpacing;
    // On a tie the leftmost column wins, so the first row of tiles fills from left to right.
    const int column = int(std::min_element(m_nextTop.begin(), m_nextTop.end()) - m_nextTop.begin());
    const int left = kPadding + int(std::lround(column * pitch));
    const int right = kPadding + int(std::lround((column + 1) * pitch)) - m_crossSpacing;
    const int h = tileHeight(row, textWidth());
    // These three lists grow together; lookups by row and by column rely on their agreeing.
    m_rects << QRect(left, m_nextTop[column], qMax(1, right - left), h);
    m_columnOf << column;
    m_columnRows[column] << row;
    m_nextTop[column] += h + m_mainSpacing;
    m_placedHeight += h + m_mainSpacing;
}

// Goes on until the shortest column has passed y, so that no column has a gap above it.
void ContentGridView::layoutUntil(int y)
{
    while (m_rects.size() < m_rows && *std::min_element(m_nextTop.cbegin(), m_nextTop.cend()) <= y)
        placeNext();
}

// Const because queries such as visualRect need it, though it fills the layout behind them. Rows
// are placed in order, so asking for a far row measures all those before it. A row out of range
// changes nothing, and the callers then fall back on a default value.
void ContentGridView::ensureRow(int row) const
{
    auto *self = const_cast<ContentGridView *>(this);
    if (row < m_rects.size() || row >= m_rows)
        return;
    while (self->m_rects.size() <= row)
        self->placeNext();
    // The height is settled from the event loop, not from inside a query.
    self->m_heightDue.start();
}

void ContentGridView::continueLayout()
{
    QElapsedTimer slice;
    slice.start();
    // The clock is read between tiles, so a slice ends with the first tile that takes it to 8 ms.
    while (m_rects.size() < m_rows && slice.elapsed() < 8)
        placeNext();
    updateHeight();
    if (m_rects.size() < m_rows)
        m_more.start();
}

void ContentGridView::updateHeight()
{
    int bottom = kPadding;
    // A column's next top already includes the spacing for a tile to come, which is taken off
    // again here. Empty columns are skipped, as they have no such spacing.
    for (int column = 0; column < m_columns; ++column) {
        if (!m_columnRows.at(column).isEmpty())
            bottom = qMax(bottom, m_nextTop.at(column) - m_mainSpacing);
    }
    // Until every title is placed, the rest is reckoned at the average so far.
    const qsizetype placed = m_rects.size();
    // With 100 of 1000 rows placed, a summed height of 8000 and two columns, the average is 80 and
    // 900 * 80 / 2 = 36000 is added. This keeps the owner's scroll range near its final size while
    // slices are still running.
    if (placed > 0 && placed < m_rows)
        bottom += int((m_rows - placed) * (double(m_placedHeight) / placed) / m_columns);
    const int height = bottom + kPadding;
    // Only a real change is passed on, since each one sends the owner through another layout pass.
    if (height != m_height) {
        m_height = height;
        setFixedHeight(height);
        updateGeometry();
    }
}

QSize ContentGridView::sizeHint() const
{
    return {QAbstractItemView::sizeHint().width(), m_height};
}

int ContentGridView::columnOf(int row) const
{
    ensureRow(row);
    return m_columnOf.value(row, -1);
}

// No scroll offset is applied: the view is as tall as its tiles, so layout and viewport
// coordinates are the same.
QRect ContentGridView::visualRect(const QModelIndex &index) const
{
    if (!index.isValid())
        return {};
    ensureRow(index.row());
    return m_rects.value(index.row());
}

QModelIndex ContentGridView::indexAt(const QPoint &point) const
{
    // Rows go down each column, so a binary search per column finds the tile.
    auto *self = const_cast<ContentGridView *>(this);
    // The point may lie beyond the tiles placed so far; the search below sees only placed ones.
    if (self->m_rects.size() < m_rows) {
        self->layoutUntil(point.y());
        self->m_heightDue.start();
    }
    for (int column = 0; column < m_columnRows.size(); ++column) {
        const QList<int> &rows = m_columnRows.at(column);
        if (rows.isEmpty())
            continue;
        const QRect first = m_rects.at(rows.first());
        // All tiles of a column share their left and right edges, so the first one answers for the
        // column.
        if (point.x() < first.left() || point.x() > first.right())
            continue;
        const auto it = std::lower_bound(rows.begin(), rows.end(), point.y(),
                                         [this](int row, int y) { return m_rects.at(row).bottom() < y; });
        // The search finds the first tile ending at or below the point; the check fails when the
        // point is in the spacing above that tile.
        if (it != rows.end() && m_rects.at(*it).contains(point))
            return model()->index(*it, 0);
    }
    return {};
}

// The hint is ignored: the scroll area moves only as far as it must to show the tile.
void ContentGridView::scrollTo(const QModelIndex &index, ScrollHint)
{
    const QRect rect = visualRect(index);
    if (rect.isEmpty())
        return;
    // Applied now, not by the timer, because a tile just placed may lie below the present height.
    updateHeight();
    // The owner's list does the scrolling; a height just grown reaches its
    // range only after the next layout pass, so it is asked again then.
    const auto reveal = [this, rect] {
        if (QScrollArea *area = enclosingScrollArea(this); area && area->widget()) {
            const QPoint centre = viewport()->mapTo(area->widget(), rect.center());
            // ensureVisible takes a point and margins, so the centre with half the size covers the
            // whole tile, and 10 more leaves some room around it. A tile 84 tall asks for 52 above
            // and below its centre.
            area->ensureVisible(centre.x(), centre.y(), rect.width() / 2 + 10, rect.height() / 2 + 10);
        }
    };
    reveal();
    QTimer::singleShot(0, this, reveal);
}

// The placed tile of a column closest in height to y, with distance 0 when y is inside it. On a
// tie the upper one stays, since only a smaller distance replaces it. An empty or missing column
// gives -1.
int ContentGridView::rowNear(int column, int y) const
{
    const QList<int> &rows = m_columnRows.value(column);
    int best = -1;
    int bestDistance = 0;
    for (int row : rows) {
        const QRect r = m_rects.at(row);
        const int distance = y < r.top() ? r.top() - y : (y > r.bottom() ? y - r.bottom() : 0);
        if (best < 0 || distance < bestDistance) {
            best = row;
            bestDistance = distance;
        }
        // Tiles go downwards, so those after the first one below y can only be farther away.
        if (r.top() > y)
            break;
    }
    return best;
}

// Up, down and page moves stay in the column, left and right go to the neighbouring column at the
// same height, and previous and next follow the order of the titles. With nothing current yet, any
// key lands on the first title.
QModelIndex ContentGridView::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    const int rows = model() ? model()->rowCount() : 0;
    if (rows == 0)
        return {};
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return model()->index(0, 0);
    const int row = current.row();
    // Far enough placed for a move of a page down.
    layoutUntil(visualRect(current).bottom() + 2 * qMax(window()->height(), 600));
    m_heightDue.start();
    const int column = columnOf(row);
    const QList<int> &inColumn = m_columnRows.at(column);
    const qsizetype at = inColumn.indexOf(row);
    const int centreY = m_rects.at(row).center().y();
    // Actions that find no target leave the cursor where it is.
    int target = row;
    switch (action) {
    case MoveUp:
        target = at > 0 ? inColumn.at(at - 1) : row;
        break;
    case MoveDown:
        target = at + 1 < inColumn.size() ? inColumn.at(at + 1) : row;
        break;
    case MoveLeft:
    case MovePrevious:
        // One column: the previous title; else the tile beside it on the left.
        if (m_columns == 1 || action == MovePrevious)
            target = qMax(0, row - 1);
        else if (column > 0)
            target = rowNear(column - 1, centreY);
        break;
    case MoveRight:
    case MoveNext:
        if (m_columns == 1 || action == MoveNext)
            target = qMin(rows - 1, row + 1);
        else if (column + 1 < m_columns && !m_columnRows.at(column + 1).isEmpty())
            target = rowNear(column + 1, centreY);
        break;
    case MoveHome:
        target = 0;
        break;
    case MoveEnd:
        target = rows - 1;
        // Places all remaining rows in one go, so End pressed early pays for the measuring the
        // slices had left.
        ensureRow(target);
        break;
    case MovePageUp:
    case MovePageDown: {
        const QScrollArea *area = enclosingScrollArea(this);
        const int page = area ? area->viewport()->height() : 400;
        // Past either end of the column rowNear returns the nearest tile, so a page too far stops
        // at the first or last one. It knows placed tiles only, hence the placing ahead done
        // above.
        target = rowNear(column, centreY + (action == MovePageDown ? page : -page));
        break;
    }
    }
    // A negative target comes from rowNear on a column without tiles; the cursor then stays.
    return model()->index(target < 0 ? row : target, 0);
}

void ContentGridView::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags flags)
{
    // Normalized because a rectangle dragged upwards has its bottom above its top.
    layoutUntil(rect.normalized().bottom());
    QItemSelection selection;
    for (int row = 0; row < m_rects.size(); ++row) {
        if (m_rects.at(row).intersects(rect.normalized()))
            selection.select(model()->index(row, 0), model()->index(row, 0));
    }
    selectionModel()->select(selection, flags);
}

QRegion ContentGridView::visualRegionForSelection(const QItemSelection &selection) const
{
    QRegion region;
    for (const QModelIndex &index : selection.indexes())
        region += visualRect(index);
    return region;
}

void ContentGridView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QAbstractItemView::currentChanged(current, previous);
    // Screen readers hear the title the keyboard is on.
    if (current.isValid())
        xAccessible::rowFocused(this, current.row());
    // Both tiles are repainted, as the highlight and focus ring move from one to the other. An
    // invalid previous index gives an empty rectangle and repaints nothing.
    viewport()->update(visualRect(previous));
    viewport()->update(visualRect(current));
    // The view keeps no scrolling of its own (autoScroll is off): bring the
    // tile into the owner's view here.
    if (current.isValid() && isVisible())
        scrollTo(current);
}

// Paints the tiles that meet the exposed rectangle, column by column. Text is wrapped anew at each
// paint, from word widths already stored while measuring.
void ContentGridView::paintEvent(QPaintEvent *event)
{
    if (!m_theme || !model())
        return;
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    const ColorPalette &pal = m_theme->palette();
    const QRect exposed = event->rect();
    // The current tile is marked only while the view has the focus.
    const int current = hasFocus() && currentIndex().isValid() ? currentIndex().row() : -1;
    // Scrolled past what is placed so far: place up to there first.
    if (m_rects.size() < m_rows) {
        layoutUntil(exposed.bottom());
        // The new height is left to the timer, so that the widget is not resized in the middle of
        // its own painting.
        m_heightDue.start();
    }
    for (const QList<int> &rows : std::as_const(m_columnRows)) {
        // Tiles of a column go down in order: skip to the first one in sight.
        auto it = std::lower_bound(rows.begin(), rows.end(), exposed.top(),
                                   [this](int row, int y) { return m_rects.at(row).bottom() < y; });
        for (; it != rows.end(); ++it) {
            const int row = *it;
            const QRect box = m_rects.at(row);
            if (box.top() > exposed.bottom())
                break;
            if (row == m_hovered || row == m_pressed || row == current) {
                QPainterPath shape;
                shape.addRoundedRect(QRectF(box), kRadius, kRadius);
                p.fillPath(shape, pal.hoverCard);
            }
            if (row == current)
                paintFocusRing(p, QRectF(box), kRadius, pal);
            const QModelIndex index = model()->index(row, 0);
            const QString trailing = index.data(ContentListModel::TrailingRole).toString();
            const QRect inner = box.adjusted(kPadX, kPadY, -kPadX, -kPadY);
            const qreal width = textWidthBeside(trailing, inner.width());
            const QStringList title = m_title.lines(index.data(Qt::DisplayRole).toString(), width);
            const QStringList author = m_small.lines(index.data(ContentListModel::AuthorRole).toString(), width);
            // The same sum as in tileHeight. There is space to share only in tiles raised to the
            // minimum: a text of 44 in the 48 inside a 64 tall tile starts 2 lower.
            const int textHeight
                = int(title.size()) * m_title.lineHeight() + kLineGap + int(author.size()) * m_small.lineHeight();
            // Title and writer sit centred together, as in a list tile.
            int y = inner.top() + qMax(0, (inner.height() - textHeight) / 2);
            const auto drawLines = [&](WordWrapper &wrapper, const QStringList &lines, const QColor &colour) {
                p.setFont(wrapper.font());
                p.setPen(colour);
                const QFontMetrics fm(wrapper.font());
                for (const QString &line : lines) {
                    // Only a single word too wide for a line can overflow: it is cut short.
                    const bool tooWide = !line.contains(QLatin1Char(' ')) && wrapper.width(line) > width;
                    p.drawText(QRect(inner.left(), y, qCeil(width), wrapper.lineHeight()), Qt::AlignLeft | Qt::AlignVCenter,
                               tooWide ? fm.elidedText(line, Qt::ElideRight, qCeil(width)) : line);
                    y += wrapper.lineHeight();
                }
            };
            drawLines(m_title, title, pal.text);
            y += kLineGap;
            drawLines(m_small, author, pal.link);
            const int trailingWidth = qCeil(m_small.width(trailing));
            p.setFont(m_small.font());
            p.setPen(pal.text);
            // QRect::right() is the last pixel inside, so 1 is added to make the text end at the
            // inner edge.
            p.drawText(QRect(inner.right() + 1 - trailingWidth, inner.top(), trailingWidth, inner.height()),
                       Qt::AlignRight | Qt::AlignVCenter, trailing);
            // A started post: a thin bar along the tile's foot.
            const double read = index.data(ContentListModel::ReadProgressRole).toDouble();
            // The model gives -1 for a post without a mark.
            if (read >= 0)
                paintReadBar(p, QRectF(box.left() + kRadius, box.bottom() - 4, box.width() - 2 * kRadius, 3), read, xColor::markInk(pal));
        }
    }
    ++m_paints;
    Q_EMIT painted();
}

void ContentGridView::resizeEvent(QResizeEvent *event)
{
    QAbstractItemView::resizeEvent(event);
    // Changes of height made by updateHeight arrive here too and end at once in relayout, as the
    // width is the same.
    relayout();
}

void ContentGridView::setHovered(int row)
{
    if (row == m_hovered)
        return;
    // With no tile hovered the row is -1, for which value() gives an empty rectangle, so neither
    // update needs a check.
    viewport()->update(m_rects.value(m_hovered));
    m_hovered = row;
    viewport()->update(m_rects.value(m_hovered));
    viewport()->setCursor(row >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ContentGridView::mouseMoveEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    setHovered(index.isValid() ? index.row() : -1);
    QAbstractItemView::mouseMoveEvent(event);
}

// m_pressed serves only the highlight; clicks are left to the base class.
void ContentGridView::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid()) {
        m_pressed = index.row();
        viewport()->update(m_rects.value(m_pressed));
    }
    QAbstractItemView::mousePressEvent(event);
}

void ContentGridView::mouseReleaseEvent(QMouseEvent *event)
{
    // The release of any button ends the highlight, wherever the pointer is by then.
    if (m_pressed >= 0) {
        viewport()->update(m_rects.value(m_pressed));
        m_pressed = -1;
    }
    QAbstractItemView::mouseReleaseEvent(event);
}

void ContentGridView::wheelEvent(QWheelEvent *event)
{
    // Nothing to scroll here: the owner's list takes the wheel.
    event->ignore();
}

void ContentGridView::focusInEvent(QFocusEvent *event)
{
    QAbstractItemView::focusInEvent(event);
    // Gives the arrow keys and the screen reader a place to start when the view is entered for the
    // first time.
    if (!currentIndex().isValid() && model() && model()->rowCount() > 0)
        setCurrentIndex(model()->index(0, 0));
    if (currentIndex().isValid()) {
        scrollTo(currentIndex());
        // Coming back to a title that was already current does not run currentChanged, so the
        // reader is told here.
        xAccessible::rowFocused(this, currentIndex().row());
    }
}

int ContentGridView::accessibleRowCount() const
{
    return model() ? model()->rowCount() : 0;
}

QString ContentGridView::accessibleRowText(int row) const
{
    return model() ? model()->index(row, 0).data(Qt::AccessibleTextRole).toString() : QString();
}

QRect ContentGridView::accessibleRowRect(int row) const
{
    // visualRect answers in viewport coordinates, the interface in the widget's; accessibleRowAt
    // takes the same offset off again.
    return model() ? visualRect(model()->index(row, 0)).translated(viewport()->pos()) : QRect();
}

int ContentGridView::accessibleRowAt(const QPoint &point) const
{
    const QModelIndex index = indexAt(point - viewport()->pos());
    return index.isValid() ? index.row() : -1;
}

int ContentGridView::accessibleCurrentRow() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void ContentGridView::setAccessibleCurrentRow(int row)
{
    // A row out of range is ignored, as a reader may still hold one from a longer list. The move
    // goes through currentChanged, which also scrolls to the tile.
    if (model() && row >= 0 && row < model()->rowCount())
        setCurrentIndex(model()->index(row, 0));
}

void ContentGridView::activateAccessibleRow(int row)
{
    // Sends the view's own activated signal, so the owner handles it like an activation by key;
    // the current row is not moved.
    if (model() && row >= 0 && row < model()->rowCount())
        Q_EMIT activated(model()->index(row, 0));
}

bool ContentGridView::viewportEvent(QEvent *event)
{
    // No mouse move comes once the pointer has left, so without this the last tile would stay
    // highlighted.
    if (event->type() == QEvent::Leave || event->type() == QEvent::HoverLeave)
        setHovered(-1);
    return QAbstractItemView::viewportEvent(event);
}
