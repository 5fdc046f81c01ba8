#include "highlights/highlight-colors.h"

#include "theme/palettes.h"

#include <QCoreApplication>

namespace {

struct Tint {
    QRgb rgb;
    qreal onLight;
    qreal onDark;
};

Tint tintOf(const QString &key)
{
    // Each colour's strength on the light and on the dark palettes.
    if (key == QLatin1String("green"))
        return {qRgb(40, 170, 70), 0.32, 0.25};
    if (key == QLatin1String("blue"))
        return {qRgb(50, 130, 235), 0.30, 0.29};
    if (key == QLatin1String("pink"))
        return {qRgb(235, 60, 130), 0.28, 0.34};
    return {qRgb(255, 205, 0), 0.50, 0.17}; // yellow
}

QColor withAlpha(QRgb rgb, qreal alpha)
{
    QColor c = QColor::fromRgb(rgb);
    c.setAlphaF(float(qBound(0.0, alpha, 1.0)));
    return c;
}

// A tint close to the page's own colour (yellow on sepia) is made stronger until it
// shows, as long as the text stays readable on it; where the tint can stand out
// 3:1 from the page with the text still readable (the dark and high-contrast
// palettes), it is made that strong, as any other mark on the page. Where it
// cannot, the line under the text is the mark (edge, below).
qreal strengthOn(const Tint &t, const ColorPalette &palette)
{
    constexpr qreal kShows = 1.25;
    constexpr qreal kMark = 3.0;
    constexpr qreal kReadable = 4.5;
    const QColor page = palette.backgroundCard;
    const auto against = [&](qreal alpha, const QColor &c) { return xColor::contrastRatio(xColor::over(withAlpha(t.rgb, alpha), page), c); };
    const qreal start = xColor::isDarkPalette(palette) ? t.onDark : t.onLight;
    for (qreal a = start; a <= 1.0 + 1e-9; a += 0.01) {
        if (against(a, palette.text) < kReadable)
            break;
        if (against(a, page) >= kMark)
            return a;
    }
    qreal a = start;
    while (a < 1.0 && against(a, page) < kShows) {
        const qreal next = qMin(1.0, a + 0.05);
        if (against(next, palette.text) < kReadable)
            break;
        a = next;
    }
    return a;
}

} // namespace

QColor HighlightColors::background(const QString &key, const ColorPalette &palette)
{
    const Tint t = tintOf(key);
    return withAlpha(t.rgb, strengthOn(t, palette));
}

QColor HighlightColors::flash(const QString &key, const ColorPalette &palette)
{
    const Tint t = tintOf(key);
    return withAlpha(t.rgb, strengthOn(t, palette) * 2.2);
}

QColor HighlightColors::edge(const QString &key, const ColorPalette &palette)
{
    // The colour itself, moved toward the text colour until it stands out at
    // 3 to 1 from both the page and the tint it underlines.
    constexpr qreal kMark = 3.0;
    const QColor own = swatch(key);
    const QColor page = palette.backgroundCard;
    const QColor tint = seen(key, palette);
    const QColor text = palette.text;
    QColor c = own;
    for (int step = 1; step <= 20 && (xColor::contrastRatio(c, page) < kMark || xColor::contrastRatio(c, tint) < kMark); ++step) {
        const qreal k = step / 20.0;
        c = QColor::fromRgbF(float(own.redF() * (1 - k) + text.redF() * k), float(own.greenF() * (1 - k) + text.greenF() * k),
                             float(own.blueF() * (1 - k) + text.blueF() * k));
    }
    return c;
}

QColor HighlightColors::swatch(const QString &key)
{
    return QColor::fromRgb(tintOf(key).rgb);
}

QString HighlightColors::name(const QString &key)
{
    if (key == QLatin1String("green"))
        return QCoreApplication::translate("HighlightColors", "সবুজ");
    if (key == QLatin1String("blue"))
        return QCoreApplication::translate("HighlightColors", "নীল");
    if (key == QLatin1String("pink"))
        return QCoreApplication::translate("HighlightColors", "গোলাপি");
    return QCoreApplication::translate("HighlightColors", "হলুদ");
}

QColor HighlightColors::seen(const QString &key, const ColorPalette &palette)
{
    return xColor::over(background(key, palette), palette.backgroundCard);
}
