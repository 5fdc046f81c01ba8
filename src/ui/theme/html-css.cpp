/*
 * Writes per-tag styles as CSS text for Qt's rich-text renderer. The style sheet builder first
 * adapts each style to what that renderer can draw, then has a rule written from the properties
 * that are set. Sizes and colours pass through small formatters that choose a notation Qt reads
 * correctly. Nothing is kept between calls.
 */
#include "theme/html-css.h"

namespace {

QString cssColor(const QColor &c)
{
    if (c.alpha() == 255)
        return c.name(QColor::HexRgb);
    // Translucent colours carry their alpha as a fraction: 0x42000000 gives rgba(0,0,0,...) with
    // about 0.259.
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF());
}

// Qt's CSS reads "px" as a whole number; fractional sizes are written in points.
QString cssSize(double px, double dpi)
{
    // Negative lengths pass, since margins may have them. Clamping first also keeps qRound within
    // the range of int.
    px = qBound(-512.0, px, 512.0);
    if (px == qRound(px))
        return QString::number(qRound(px)) + QStringLiteral("px");
    // At 96 dpi, 17.5 px becomes 17.5 * 72 / 96 = 13.125pt. The dpi must not be zero.
    return QString::number(px * 72.0 / dpi, 'f', 3) + QStringLiteral("pt");
}

QString cssMargins(const QString &property, const QMarginsF &m, double dpi)
{
    return property + QStringLiteral("-top:") + cssSize(m.top(), dpi) + QStringLiteral("; ") + property
        + QStringLiteral("-right:") + cssSize(m.right(), dpi) + QStringLiteral("; ") + property
        + QStringLiteral("-bottom:") + cssSize(m.bottom(), dpi) + QStringLiteral("; ") + property
        + QStringLiteral("-left:") + cssSize(m.left(), dpi) + QStringLiteral("; ");
}

// Flags are tested in this order and the first match wins; no horizontal flag at all gives left.
QString cssAlign(Qt::Alignment align)
{
    if (align & Qt::AlignHCenter)
        return QStringLiteral("center");
    if (align & Qt::AlignRight)
        return QStringLiteral("right");
    if (align & Qt::AlignJustify)
        return QStringLiteral("justify");
    return QStringLiteral("left");
}

} // namespace

double HtmlCss::drawableSize(double px)
{
    return qBound(1.0, px, 512.0);
}

QString HtmlCss::rule(const QString &selector, const HtmlStyle &s, double dpi)
{
    QString body;
    if (s.backgroundColor)
        body += QStringLiteral("background-color:") + cssColor(*s.backgroundColor) + QStringLiteral("; ");
    if (s.color)
        body += QStringLiteral("color:") + cssColor(*s.color) + QStringLiteral("; ");
    if (s.fontFamily && !s.fontFamily->isEmpty())
        body += QStringLiteral("font-family:'") + *s.fontFamily + QStringLiteral("'; ");
    // Zero or a negative size counts as unset and is left out, while a tiny positive one such as
    // 0.3 is raised to 1 px.
    if (s.fontSize && *s.fontSize > 0)
        body += QStringLiteral("font-size:") + cssSize(drawableSize(*s.fontSize), dpi) + QStringLiteral("; ");
    if (s.fontWeight)
        body += QStringLiteral("font-weight:") + QString::number(*s.fontWeight) + QStringLiteral("; ");
    if (s.textAlign)
        body += QStringLiteral("text-align:") + cssAlign(*s.textAlign) + QStringLiteral("; ");
    if (s.textDecoration)
        body += QStringLiteral("text-decoration:") + *s.textDecoration + QStringLiteral("; ");
    // A margin of zero is still written, because it overrides the renderer's own default; only an
    // unset one is omitted.
    if (s.margin)
        body += cssMargins(QStringLiteral("margin"), *s.margin, dpi);
    if (s.padding)
        body += cssMargins(QStringLiteral("padding"), *s.padding, dpi);
    return selector + QStringLiteral(" { ") + body + QStringLiteral("}\n");
}

QString HtmlCss::stylesheet(const QMap<QString, HtmlStyle> &styles, double dpi)
{
    QString css;
    // QMap iterates in key order, so equal styles give identical text.
    for (auto it = styles.cbegin(); it != styles.cend(); ++it) {
        // A copy, because the margin and padding are changed below and the caller's map must stay
        // as it is.
        HtmlStyle s = it.value();
        QString selector = it.key();
        if (selector == QStringLiteral("html"))
            selector = QStringLiteral("html, body");
        // Qt's renderer draws neither block padding nor borders: the view paints
        // the quote bar and indents quoted paragraphs itself, and elsewhere the
        // padding becomes margin (no background differs between the two).
        if (s.padding && selector != QStringLiteral("blockquote"))
            s.margin = s.margin.value_or(QMarginsF()) + *s.padding;
        // Has to come after the merge above. Left set, the padding would be written as well as
        // counted in the margin: margin 4 and padding 6 give a margin of 10 and no padding.
        s.padding.reset();
        css += rule(selector, s, dpi);
    }
    return css;
}
