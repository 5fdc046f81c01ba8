#include "widgets/elided-label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>

namespace {
const QString kEllipsis = QStringLiteral("…");

// Where a line may be cut: grapheme boundaries, less those inside a conjunct.
QList<qsizetype> cutPoints(const QString &text)
{
    QList<qsizetype> out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at < text.size(); at = finder.toNextBoundary()) {
        const QChar before = text.at(at - 1);
        const QChar after = text.at(at);
        // A virama (combining class 9) or a joiner binds the next letter into
        // one cluster; cutting there leaves a dangling half-form.
        const bool joins = before.combiningClass() == 9 || before.unicode() == 0x200D || after.unicode() == 0x200D
            || after.unicode() == 0x200C;
        if (!joins)
            out << at;
    }
    return out;
}
} // namespace

QString Util::elideText(const QString &text, const QFont &font, qreal width)
{
    const QFontMetricsF metrics(font);
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const QList<qsizetype> cuts = cutPoints(text);
    const auto shown = [&text](qsizetype cut) -> QString {
        QString head = text.left(cut);
        while (!head.isEmpty() && head.back().isSpace())
            head.chop(1);
        return head + kEllipsis;
    };
    // Shaping makes widths of prefixes only roughly monotonic; a binary search
    // over the cut points is close enough and keeps long titles cheap.
    qsizetype lo = 0;
    qsizetype hi = cuts.size() - 1;
    qsizetype best = -1;
    while (lo <= hi) {
        const qsizetype mid = (lo + hi) / 2;
        if (metrics.horizontalAdvance(shown(cuts.at(mid))) <= width) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best < 0 ? kEllipsis : shown(cuts.at(best));
}

xElidedLabel::xElidedLabel(const QString &text, QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setFullText(text);
}

void xElidedLabel::setFullText(const QString &text)
{
    setText(text);
    setToolTip(text);
    setAccessibleName(text);
}

QString xElidedLabel::shownText() const
{
    return Util::elideText(text(), font(), contentsRect().width());
}

QSize xElidedLabel::minimumSizeHint() const
{
    const QFontMetrics metrics(font());
    const QMargins m = contentsMargins();
    return {metrics.horizontalAdvance(kEllipsis) + m.left() + m.right(), QLabel::minimumSizeHint().height()};
}

void xElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(contentsRect(), int(alignment()) | Qt::TextSingleLine, shownText());
}
