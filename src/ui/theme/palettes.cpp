#include "theme/palettes.h"

#include "base/random.h"

#include <QStringList>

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
    static const QStringList names{QStringLiteral("LIGHT"), QStringLiteral("DARK"), QStringLiteral("DARK 2.0"),
                                   QStringLiteral("DARK BLUE"), QStringLiteral("DARK BLUE 2.0")};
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
