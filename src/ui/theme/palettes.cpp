#include "theme/palettes.h"

#include "base/random.h"

#include <QStringList>

#include <cmath>
#include <memory>
#include <vector>

namespace {
struct Table {
    std::vector<std::unique_ptr<ColorPalette>> owned;
    QMap<QString, const ColorPalette *> byName;

    template<typename P>
    P *add(const QString &name)
    {
        auto palette = std::make_unique<P>();
        P *raw = palette.get();
        owned.push_back(std::move(palette));
        byName.insert(name, raw);
        return raw;
    }

    Table()
    {
        const QColor grey = QColor::fromRgba(0xFFABABAB);
        add<PaletteLight>(QStringLiteral("LIGHT"));
        add<PaletteDark>(QStringLiteral("DARK"));
        add<PaletteDark2>(QStringLiteral("DARK 2.0"))->text = grey;
        add<PaletteDarkBlue>(QStringLiteral("DARK BLUE"));
        add<PaletteDarkBlue2>(QStringLiteral("DARK BLUE 2.0"))->text = grey;
        add<PaletteHighContrast>(QStringLiteral("HIGH CONTRAST"));
        add<PaletteHighContrastDark>(QStringLiteral("HIGH CONTRAST DARK"));
        add<PaletteSepia>(QStringLiteral("SEPIA"));
    }
};

const Table &table()
{
    static const Table t;
    return t;
}
}

const QMap<QString, const ColorPalette *> &xColor::PALETTES() { return table().byName; }

const QStringList &xColor::PALETTE_NAMES()
{
    static const QStringList names{QStringLiteral("LIGHT"),         QStringLiteral("DARK"),
                                   QStringLiteral("DARK 2.0"),      QStringLiteral("DARK BLUE"),
                                   QStringLiteral("DARK BLUE 2.0"), QStringLiteral("HIGH CONTRAST"),
                                   QStringLiteral("HIGH CONTRAST DARK"), QStringLiteral("SEPIA")};
    return names;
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

namespace {
double channel(double c)
{
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &c)
{
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

QColor over(const QColor &top, const QColor &bottom)
{
    const double a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + bottom.redF() * (1 - a)),
                            float(top.greenF() * a + bottom.greenF() * (1 - a)),
                            float(top.blueF() * a + bottom.blueF() * (1 - a)));
}
} // namespace

double xColor::contrastRatio(const QColor &foreground, const QColor &background)
{
    const QColor opaque = background.toRgb();
    double a = luminance(over(foreground.toRgb(), opaque));
    double b = luminance(opaque);
    if (a < b)
        std::swap(a, b);
    return (a + 0.05) / (b + 0.05);
}

bool xColor::isDarkPalette(const ColorPalette &palette)
{
    return luminance(palette.backgroundCard.toRgb()) < 0.2;
}

QColor xColor::markInk(const ColorPalette &palette)
{
    const auto standsOut = [&](const QColor &c) {
        return contrastRatio(c, palette.backgroundCard) >= 3.0 && contrastRatio(c, palette.hoverCard) >= 3.0;
    };
    return standsOut(palette.accent) ? palette.accent : palette.focus;
}
