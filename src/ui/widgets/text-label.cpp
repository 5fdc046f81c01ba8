/*
 * Answers repeated height questions from a short list, most recent first, so that QLabel lays the
 * text out only for a width not on it. The list holds as long as the label's measured properties
 * stay the same.
 */
#include "widgets/text-label.h"

xTextLabel::xTextLabel(QWidget *parent)
    : QLabel(parent)
{
}

xTextLabel::Measure xTextLabel::current() const
{
    return {text(), font(), contentsMargins(), margin(), indent(), textFormat(), alignment(), wordWrap()};
}

int xTextLabel::heightForWidth(int width) const
{
    // A label without text (a picture) is measured by QLabel each time.
    if (text().isEmpty())
        return QLabel::heightForWidth(width);
    Measure now = current();
    if (!(now == m_measured)) {
        m_measured = std::move(now);
        m_heights.clear();
    }
    for (qsizetype i = 0; i < m_heights.size(); ++i) {
        if (m_heights.at(i).first == width) {
            // A hit moves to the front, so the entry dropped at the limit is the one asked for
            // longest ago.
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
