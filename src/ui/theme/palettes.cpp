/*
 * Holds the table of themes and the colour arithmetic that keeps marks and text readable on them.
 * The table is built once, on first use, and owns its palettes, so the pointers and references
 * handed out stay valid while the program runs. The contrast functions build on each other:
 * luminance feeds the contrast ratio, the ratio drives the stepwise lightening or darkening of a
 * colour, and the mark functions apply that to a palette's card colours.
 */
#include "theme/palettes.h"

#include "base/random.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <cmath>
#include <memory>
#include <vector>

namespace {
// The palette sits on the heap and only its unique_ptr moves when the vector grows, so the
// returned pointer stays good. A given `text` replaces the one the palette's constructor set.
template <typename P> const ColorPalette *make(std::vector<std::unique_ptr<ColorPalette>> &owned, const QColor *text = nullptr)
{
    auto palette = std::make_unique<P>();
    if (text)
        palette->text = *text;
    owned.push_back(std::move(palette));
    return owned.back().get();
}

struct Table {
    std::vector<std::unique_ptr<ColorPalette>> owned;
    QList<xColor::ThemeRow> rows;
    QStringList keys;
    QMap<QString, const ColorPalette *> byName;
    QStringList paletteNames;

    Table()
    {
        const QColor grey = QColor::fromRgba(0xFFABABAB);
        rows = {
            {QStringLiteral("SYSTEM"), QT_TRANSLATE_NOOP("Theme", "SYSTEM"), nullptr},
            {QStringLiteral("LIGHT"), QT_TRANSLATE_NOOP("Theme", "LIGHT"), make<PaletteLight>(owned)},
            {QStringLiteral("DARK"), QT_TRANSLATE_NOOP("Theme", "DARK"), make<PaletteDark>(owned)},
            {QStringLiteral("DARK 2.0"), QT_TRANSLATE_NOOP("Theme", "DARK 2.0"), make<PaletteDark2>(owned, &grey)},
            {QStringLiteral("DARK BLUE"), QT_TRANSLATE_NOOP("Theme", "DARK BLUE"), make<PaletteDarkBlue>(owned)},
            {QStringLiteral("DARK BLUE 2.0"), QT_TRANSLATE_NOOP("Theme", "DARK BLUE 2.0"), make<PaletteDarkBlue2>(owned, &grey)},
            {QStringLiteral("AUTO"), QT_TRANSLATE_NOOP("Theme", "AUTO"), nullptr},
            {QStringLiteral("HIGH CONTRAST"), QT_TRANSLATE_NOOP("Theme", "HIGH CONTRAST"), make<PaletteHighContrast>(owned)},
            {QStringLiteral("HIGH CONTRAST DARK"), QT_TRANSLATE_NOOP("Theme", "HIGH CONTRAST DARK"), make<PaletteHighContrastDark>(owned)},
            {QStringLiteral("SEPIA"), QT_TRANSLATE_NOOP("Theme", "SEPIA"), make<PaletteSepia>(owned)},
        };
        // SYSTEM and AUTO have no palette of their own: they appear among the keys but not in
        // `byName` or `paletteNames`. The separate name list keeps the table's order, which the
        // map, sorted by key, does not.
        for (const xColor::ThemeRow &row : rows) {
            keys << row.key;
            if (row.palette) {
                byName.insert(row.key, row.palette);
                paletteNames << row.key;
            }
        }
    }
};

const Table &table()
{
    static const Table t;
    return t;
}

// Undoes the sRGB curve, giving linear light; the weights in luminance apply to linear values
// only.
double channel(double c)
{
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
} // namespace

const QList<xColor::ThemeRow> &xColor::THEME_TABLE()
{
    return table().rows;
}
const QStringList &xColor::THEME_KEYS()
{
    return table().keys;
}
const QMap<QString, const ColorPalette *> &xColor::PALETTES()
{
    return table().byName;
}
const QStringList &xColor::PALETTE_NAMES()
{
    return table().paletteNames;
}

QString xColor::displayName(const QString &key)
{
    for (const ThemeRow &row : THEME_TABLE()) {
        if (row.key == key)
            return QCoreApplication::translate("Theme", row.displayName);
    }
    return key;
}

// `resolved` must name a row with a palette. Anything else, "SYSTEM" and "AUTO" included, is
// logged and gets the first palette in table order, LIGHT.
const ColorPalette &xColor::paletteOf(const QString &resolved)
{
    if (const ColorPalette *p = PALETTES().value(resolved))
        return *p;
    qCritical("theme: no palette for \"%s\"", qUtf8Printable(resolved));
    return *PALETTES().value(PALETTE_NAMES().first());
}

const QList<QRgb> &xColor::FOLDER_COLORS()
{
    static const QList<QRgb> colors{0xFF00BCD4, 0xFFF44336, 0xFF4CAF50, 0xFFFFC107,
                                    0xFF3F51B5, 0xFFFFEB3B, 0xFF9C27B0};
    return colors;
}

QRgb xColor::randomFolderColor()
{
    const QList<QRgb> &colors = FOLDER_COLORS();
    return colors.at(Util::randRanged(0, int(colors.size()) - 1));
}

double xColor::luminance(const QColor &color)
{
    const QColor c = color.toRgb();
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// `bottom` counts as opaque, whatever its alpha, and so is the result: black at half alpha over
// white gives a middle grey.
QColor xColor::over(const QColor &top, const QColor &bottom)
{
    const QColor t = top.toRgb();
    const QColor b = bottom.toRgb();
    const double a = t.alphaF();
    return QColor::fromRgbF(float(t.redF() * a + b.redF() * (1 - a)), float(t.greenF() * a + b.greenF() * (1 - a)),
                            float(t.blueF() * a + b.blueF() * (1 - a)));
}

// A translucent foreground is first blended onto the background, since that is what the eye sees.
// The lighter of the two goes on top, so the order of dark and light does not matter: the result
// runs from 1 for equal colours to 21 for black and white.
double xColor::contrastRatio(const QColor &foreground, const QColor &background)
{
    const QColor opaque = background.toRgb();
    double a = luminance(over(foreground, opaque));
    double b = luminance(opaque);
    if (a < b)
        std::swap(a, b);
    return (a + 0.05) / (b + 0.05);
}

bool xColor::isDark(const QColor &background)
{
    // Where white and black text read equally well (luminance about 0.18):
    // below it light text reads better.
    return luminance(background) < 0.2;
}

bool xColor::isDarkPalette(const ColorPalette &palette)
{
    return isDark(palette.backgroundCard);
}

// Moves the colour away from the background in steps of about ten percent, at most 40 of them, and
// stops as soon as the ratio is met. A colour that already meets it comes back unchanged.
QColor xColor::standingOut(const QColor &color, const QColor &background, double ratio)
{
    QColor c = color.toRgb();
    const bool lighten = isDark(background);
    for (int step = 0; step < 40 && contrastRatio(c, background) < ratio; ++step)
        c = lighten ? c.lighter(110) : c.darker(110);
    // Steps alone may not be enough: black has a brightness of zero, which `lighter` multiplies
    // and so leaves at zero. Plain white or black is then the furthest the colour can go, even if
    // the ratio is still not met.
    if (contrastRatio(c, background) < ratio)
        c = lighten ? QColor(Qt::white) : QColor(Qt::black);
    return c;
}

// The second pass starts from the first one's result and does not test the card again. This relies
// on the card and its hover colour being both dark or both light, so that both passes move the
// same way.
QColor xColor::markOn(const QColor &color, const ColorPalette &palette)
{
    QColor c = standingOut(color, palette.backgroundCard);
    if (palette.hoverCard.isValid())
        c = standingOut(c, palette.hoverCard);
    return c;
}

QColor xColor::inkOn(const QColor &fill)
{
    const QColor white(Qt::white), black(Qt::black);
    // White wins a tie; the two are level at a luminance of about 0.18.
    return contrastRatio(white, fill) >= contrastRatio(black, fill) ? white : black;
}

QColor xColor::markInk(const ColorPalette &palette)
{
    return markOn(palette.accent, palette);
}
