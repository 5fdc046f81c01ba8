#pragma once

// The styles a post body's HTML is rendered with.

#include <QColor>
#include <QFont>
#include <QMap>
#include <QMarginsF>
#include <QString>

#include <optional>

// The per-tag style of a rendered post body. Unset properties are left to the
// renderer; children inherit text properties from their parents.
struct HtmlStyle {
    std::optional<QColor> backgroundColor;
    std::optional<QColor> color;
    std::optional<QString> fontFamily;
    std::optional<double> fontSize;
    std::optional<QFont::Weight> fontWeight;
    std::optional<Qt::Alignment> textAlign;
    std::optional<QString> textDecoration;
    std::optional<QMarginsF> margin;
    std::optional<QMarginsF> padding;
    // A border on the left side only (the block-quote bar).
    std::optional<double> borderLeftWidth;
    std::optional<QColor> borderLeftColor;

    bool operator==(const HtmlStyle &) const = default;
};

// The style sheet a post body is rendered with, written from the per-tag styles.
// Pure functions: the caller gives the screen's dots per inch, since Qt's CSS
// reads "px" as a whole number and fractional sizes are written in points.
namespace HtmlCss {
QString stylesheet(const QMap<QString, HtmlStyle> &styles, double dpi);
QString rule(const QString &selector, const HtmlStyle &style, double dpi);
// A size from the preference file may be anything; what is drawn stays sane.
double drawableSize(double px);
}
