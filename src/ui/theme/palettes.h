#pragma once

// xColor: the table of palettes and the folder colours.

#include "theme/color-palette.h"

#include <QList>
#include <QMap>
#include <QRgb>
#include <QString>

// The palette of each resolved theme name ("LIGHT", "DARK", "DARK 2.0",
// "DARK BLUE", "DARK BLUE 2.0", "HIGH CONTRAST", "HIGH CONTRAST DARK", "SEPIA"),
// built once and never changed.
namespace xColor {
const QMap<QString, const ColorPalette *> &PALETTES();
// The resolved theme names in their settings order.
const QStringList &PALETTE_NAMES();

// The seven colours a folder can be given by a tap (cyan, red, green, amber,
// indigo, yellow, purple), in the order the folder editor shows them.
const QList<QRgb> &FOLDER_COLORS();
// One of FOLDER_COLORS, each equally likely.
QRgb randomFolderColor();

// The contrast ratio (1 to 21) of `foreground` drawn on the opaque `background`,
// as the web's accessibility guidelines measure it; a translucent foreground
// is first blended over the background.
double contrastRatio(const QColor &foreground, const QColor &background);
// The colour of a read mark (a progress bar, a word's badge): the accent where
// it stands out at least 3:1 from a card, plain and hovered, else the focus
// colour, which always does.
QColor markInk(const ColorPalette &palette);
// Whether a palette is a dark one (light text on a dark background).
bool isDarkPalette(const ColorPalette &palette);
}
