/*
 * Builds the colour palettes once, on first use, and serves them by theme name. The table owns the
 * palettes and the map only points to them, so callers must not delete what they look up.
 */
#include "constants/x-color.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace {
struct Table {
    std::vector<std::unique_ptr<ColorPalette>> owned;
    QMap<QString, const ColorPalette *> byName;

    // Returns the concrete type, still mutable, so the constructor can adjust a palette before
    // callers see it as const.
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
    // Listed by hand because QMap iterates in key order, which would put DARK before LIGHT. The
    // names must match the table's keys.
    static const QStringList names{QStringLiteral("LIGHT"), QStringLiteral("DARK"), QStringLiteral("DARK 2.0"),
                                   QStringLiteral("DARK BLUE"), QStringLiteral("DARK BLUE 2.0")};
    return names;
}
