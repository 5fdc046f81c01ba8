/*
 * Places items side by side and starts a new row when the next one no longer fits the width. A
 * single routine, doLayout, both measures and places: heightForWidth runs it without moving
 * anything and setGeometry runs it to set the geometries, so the height reported and the rows laid
 * out follow the same rules. Items that report themselves empty take neither room nor spacing in
 * it. The layout owns its items until takeAt hands one out.
 */
#include "widgets/wrap-layout.h"

#include <QWidget>

#include <algorithm>

WrapLayout::WrapLayout(QWidget *parent, int hSpacing, int vSpacing, Qt::Alignment lineAlign)
    : QLayout(parent)
    , m_hSpacing(hSpacing)
    , m_vSpacing(vSpacing)
    , m_lineAlign(lineAlign)
{
    setContentsMargins(0, 0, 0, 0);
}

// Relies on takeAt returning null once the list is empty, which ends the loop.
WrapLayout::~WrapLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void WrapLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
    invalidate();
}

QLayoutItem *WrapLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem *item = m_items.takeAt(index);
    invalidate();
    return item;
}

// Takes the largest item in each direction, not the sum, because in the narrowest case every row
// holds one item.
QSize WrapLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem *item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

// Asks for the width of one unwrapped row: items 30 and 40 wide with a spacing of 5 give 75 plus
// margins.
QSize WrapLayout::sizeHint() const
{
    int w = 0;
    int h = 0;
    for (const QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        if (w > 0)
            w += m_hSpacing;
        w += item->sizeHint().width();
        h = qMax(h, item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return {w + m.left() + m.right(), h + m.top() + m.bottom()};
}

void WrapLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, true);
}

int WrapLayout::doLayout(const QRect &rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int maxWidth = qMax(1, area.width());
    int y = area.y();
    int total = 0;
    qsizetype lineStart = 0;
    const auto visible = [this] {
        QList<QLayoutItem *> out;
        for (QLayoutItem *item : m_items) {
            if (!item->isEmpty())
                out << item;
        }
        return out;
    }();
    while (lineStart < visible.size()) {
        // Fill one line.
        int lineWidth = 0;
        int lineHeight = 0;
        qsizetype end = lineStart;
        while (end < visible.size()) {
            const QSize hint = visible.at(end)->sizeHint();
            const int w = qMin(hint.width(), maxWidth);
            const int next = lineWidth + (end > lineStart ? m_hSpacing : 0) + w;
            // The first item of a row is accepted whatever its width, so each pass advances and
            // the outer loop ends. With a width of 100 and spacing 10, items of 40, 40 and 30
            // reach 40, 90 and 130, so the third wraps.
            if (end > lineStart && next > maxWidth)
                break;
            lineWidth = next;
            ++end;
        }
        int x = area.x();
        if (m_lineAlign & Qt::AlignHCenter)
            x += (maxWidth - lineWidth) / 2;
        else if (m_lineAlign & Qt::AlignRight)
            x += maxWidth - lineWidth;
        // The row's height must be known before placing, since shorter items are centred
        // vertically in it.
        for (qsizetype i = lineStart; i < end; ++i) {
            QLayoutItem *item = visible.at(i);
            const int w = qMin(item->sizeHint().width(), maxWidth);
            const int h = item->hasHeightForWidth() ? item->heightForWidth(w) : item->sizeHint().height();
            lineHeight = qMax(lineHeight, h);
        }
        for (qsizetype i = lineStart; i < end; ++i) {
            QLayoutItem *item = visible.at(i);
            const int w = qMin(item->sizeHint().width(), maxWidth);
            const int h = item->hasHeightForWidth() ? item->heightForWidth(w) : item->sizeHint().height();
            if (apply)
                item->setGeometry(QRect(x, y + (lineHeight - h) / 2, w, h));
            x += w + m_hSpacing;
        }
        y += lineHeight + m_vSpacing;
        // Spacing counts only between rows: two rows of 20 with a spacing of 5 total 45.
        total += lineHeight + (lineStart > 0 ? m_vSpacing : 0);
        lineStart = end;
    }
    const QMargins m = contentsMargins();
    return total + m.top() + m.bottom();
}
