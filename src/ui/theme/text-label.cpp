#include "theme/text-label.h"

#include <QFontMetrics>

xTextLabel::xTextLabel(QWidget *parent)
    : QLabel(parent)
{
}

xTextLabel::Measure xTextLabel::current() const
{
    const QString shown = text();
    const bool plainLine = !wordWrap() && textFormat() == Qt::PlainText && !shown.isEmpty() && margin() == 0
        && indent() <= 0 && frameWidth() == 0 && !buddy() && !shown.contains(QLatin1Char('\t'));
    return {shown,        font(),           contentsMargins(), margin(),  indent(), textFormat(),
            alignment(),  wordWrap(),       minimumSize(),     plainLine};
}

void xTextLabel::revalidate() const
{
    Measure now = current();
    if (now == m_measured)
        return;
    m_measured = std::move(now);
    m_heights.clear();
    m_lineSize = QSize();
}

QSize xTextLabel::lineSize() const
{
    if (!m_lineSize.isValid()) {
        // What QLabel computes for each of its hints of a one-line plain text:
        // the text's bounding box (centring left out, it only moves the box),
        // its contents margins around it, at least the minimum size.
        const int flags = int(alignment() & ~(Qt::AlignVCenter | Qt::AlignHCenter));
        const QMargins m = contentsMargins();
        const QRect box = fontMetrics().boundingRect(0, 0, 2000 - m.left() - m.right(), 2000, flags, text());
        m_lineSize = QSize(box.width() + m.left() + m.right(), box.height() + m.top() + m.bottom())
                         .expandedTo(minimumSize());
    }
    return m_lineSize;
}

QSize xTextLabel::sizeHint() const
{
    revalidate();
    return m_measured.plainLine ? lineSize() : QLabel::sizeHint();
}

QSize xTextLabel::minimumSizeHint() const
{
    revalidate();
    return m_measured.plainLine ? lineSize() : QLabel::minimumSizeHint();
}

int xTextLabel::heightForWidth(int width) const
{
    // A label without text (a picture) is measured by QLabel each time.
    if (text().isEmpty())
        return QLabel::heightForWidth(width);
    revalidate();
    for (qsizetype i = 0; i < m_heights.size(); ++i) {
        if (m_heights.at(i).first == width) {
            if (i > 0)
                m_heights.move(i, 0);
            return m_heights.first().second;
        }
    }
    const int height = QLabel::heightForWidth(width);
    constexpr qsizetype kRemembered = 8;
    if (m_heights.size() >= kRemembered)
        m_heights.removeLast();
    m_heights.prepend({width, height});
    return height;
}
