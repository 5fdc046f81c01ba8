#pragma once

#include "model/color-palette.h"

#include <QMap>
#include <QString>

// The palette of each resolved theme name ("LIGHT", "DARK", "DARK 2.0",
// "DARK BLUE", "DARK BLUE 2.0"), built once and never changed.
namespace xColor {
const QMap<QString, const ColorPalette *> &PALETTES();
// The resolved theme names in their settings order.
const QStringList &PALETTE_NAMES();
}
