/*
 * Turns a highlight's key into the colours it is drawn with. One table gives each key a base
 * colour and two strengths, and the lightness of the palette's card picks between them. The
 * translucent background, the stronger flash and the opaque blend all start from that choice,
 * while the swatch is the plain base colour. An unknown key is treated as yellow, in the colours
 * and in the name alike.
 */
#include "theme/highlight-colors.h"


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

bool isDark(const ColorPalette &palette)
{
    return palette.backgroundCard.lightnessF() < 0.5;
}

QColor withAlpha(QRgb rgb, qreal alpha)
{
    QColor c = QColor::fromRgb(rgb);
    c.setAlphaF(float(qBound(0.0, alpha, 1.0)));
    return c;
}

} // namespace

QColor HighlightColors::background(const QString &key, const ColorPalette &palette)
{
    const Tint t = tintOf(key);
    return withAlpha(t.rgb, isDark(palette) ? t.onDark : t.onLight);
}

// 2.2 times the background's strength: green on a light card goes from 0.32 to 0.704, while
// yellow's 0.50 would give 1.1 and is cut to 1 by withAlpha.
QColor HighlightColors::flash(const QString &key, const ColorPalette &palette)
{
    const Tint t = tintOf(key);
    return withAlpha(t.rgb, (isDark(palette) ? t.onDark : t.onLight) * 2.2);
}

QColor HighlightColors::swatch(const QString &key)
{
    return QColor::fromRgb(tintOf(key).rgb);
}

QString HighlightColors::name(const QString &key)
{
    if (key == QLatin1String("green"))
        return QStringLiteral("সবুজ");
    if (key == QLatin1String("blue"))
        return QStringLiteral("নীল");
    if (key == QLatin1String("pink"))
        return QStringLiteral("গোলাপি");
    return QStringLiteral("হলুদ");
}

// The opaque colour that results from laying the background tint on the card. Yellow at 0.50 on a
// white card gives about (255, 230, 128).
QColor HighlightColors::seen(const QString &key, const ColorPalette &palette)
{
    const QColor tint = background(key, palette);
    const QColor under = palette.backgroundCard;
    const qreal a = tint.alphaF();
    return QColor::fromRgbF(float(tint.redF() * a + under.redF() * (1 - a)),
                            float(tint.greenF() * a + under.greenF() * (1 - a)),
                            float(tint.blueF() * a + under.blueF() * (1 - a)));
}
