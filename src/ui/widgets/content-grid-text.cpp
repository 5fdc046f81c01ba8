// The table of contents' titles: their list model, and the word measuring the
// grid (widgets/content-grid.cpp) lays them out and paints them with.

#include "widgets/content-grid.h"

#include "base/bengali-digits.h"

#include <QFontMetricsF>
#include <QtMath>

ContentListModel::ContentListModel(QObject *parent) : QAbstractListModel(parent) { }

// The post's number as shown at the tile's right edge: id 42 gives "(#42)".
QString ContentListModel::trailingText(qint64 id)
{
    return QStringLiteral("(#") + QString::number(id) + QLatin1Char(')');
}

void ContentListModel::setContent(const Content &content)
{
    beginResetModel();
    m_content = content;
    m_numbered.clear();
    m_numbered.reserve(content.dataArr.size());
    // Numbers count down from contentCount: with 120 posts row 0 is numbered 120 and row 2 is 118.
    // They are joined to the titles once here, since data() is asked for them at each measuring
    // and painting. m_numbered and dataArr must stay the same length, as both are read by the same
    // row.
    for (qsizetype i = 0; i < content.dataArr.size(); ++i)
        m_numbered << t_num(content.contentCount - i) + QStringLiteral(". ") + content.dataArr.at(i).title;
    endResetModel();
}

// Without `relayout` the marks are swapped silently: no signal goes out, so a view neither
// measures nor repaints because of it. A mark's word is part of TrailingRole, whose width decides
// how titles wrap, so a change of words needs the reset.
void ContentListModel::setMarks(QHash<qint64, TitleMark> marks, bool relayout)
{
    if (!relayout) {
        m_marks = std::move(marks);
        return;
    }
    beginResetModel();
    m_marks = std::move(marks);
    endResetModel();
}

int ContentListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_content.dataArr.size());
}

QVariant ContentListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_content.dataArr.size())
        return {};
    const ContentData &entry = m_content.dataArr.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return m_numbered.at(index.row());
    case Qt::ToolTipRole:
        return entry.title;
    case Qt::AccessibleTextRole: {
        const auto mark = m_marks.constFind(entry.ID);
        return QString(m_numbered.at(index.row()) + QStringLiteral(", ") + entry.authorName + QStringLiteral(", ") + trailingText(entry.ID) +
                       (mark != m_marks.cend() && !mark->spoken.isEmpty() ? QStringLiteral(", ") + mark->spoken : QString()));
    }
    case IdRole:
        return entry.ID;
    case AuthorRole:
        return entry.authorName;
    case TrailingRole: {
        const auto mark = m_marks.constFind(entry.ID);
        return mark != m_marks.cend() && !mark->word.isEmpty() ? mark->word + QStringLiteral("  ") + trailingText(entry.ID)
                                                               : trailingText(entry.ID);
    }
    case ReadProgressRole: {
        const auto mark = m_marks.constFind(entry.ID);
        // -1 stands for "no mark"; the grid draws its bar from 0 upwards, so a mark with progress
        // 0 still gets one.
        return mark != m_marks.cend() ? mark->progress : -1.0;
    }
    default:
        return {};
    }
}

// ---------------------------------------------------------------- WordWrapper

void WordWrapper::setFont(const QFont &font)
{
    // The line height test lets the first call through even when the font equals the default one
    // in m_font, as nothing has been measured yet.
    if (font == m_font && m_lineHeight > 0)
        return;
    m_font = font;
    m_widths.clear();
    const QFontMetricsF fm(font);
    m_space = fm.horizontalAdvance(QLatin1Char(' '));
    m_lineHeight = qCeil(fm.lineSpacing());
}

// Measures each distinct word once per font; setFont empties the store, as the widths hold for one
// font only.
qreal WordWrapper::width(const QString &word)
{
    auto it = m_widths.constFind(word);
    if (it == m_widths.cend())
        it = m_widths.insert(word, QFontMetricsF(m_font).horizontalAdvance(word));
    return *it;
}

// Greedy wrapping. With width 100, a space of 4 and words of 40, 50 and 30, the first two fill 94,
// the third would reach 128 and starts line two. A word wider than the line gets a line to itself.
// The break test must stay the same as in lines(), or tiles get a height that does not fit their
// painted text. Empty text counts as one line here, while lines() returns none.
int WordWrapper::lineCount(const QString &text, qreal width)
{
    int lines = 0;
    qreal used = 0;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const qreal w = this->width(word);
        if (lines == 0 || used + m_space + w > width) {
            ++lines;
            used = w;
        } else {
            used += m_space + w;
        }
    }
    return qMax(1, lines);
}

QStringList WordWrapper::lines(const QString &text, qreal width)
{
    QStringList out;
    qreal used = 0;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const qreal w = this->width(word);
        if (out.isEmpty() || used + m_space + w > width) {
            out << word;
            used = w;
        } else {
            out.last() += QLatin1Char(' ') + word;
            used += m_space + w;
        }
    }
    return out;
}
