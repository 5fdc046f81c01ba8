#pragma once

// xColor: the table of themes and their palettes, the folder colours, and the
// colour arithmetic every palette and mark is checked with.

#include "theme/color-palette.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QRgb>
#include <QString>
#include <QStringList>

namespace xColor {
// One theme the reader can choose: the name stored under "theme", the name the
// settings show (translatable), and its palette. "SYSTEM" and "AUTO" have none
// of their own: they resolve to another row by the platform or the clock.
struct ThemeRow {
    QString key;
    const char *displayName;
    const ColorPalette *palette;
};
// Every theme in its settings order. A new palette is one row here.
const QList<ThemeRow> &THEME_TABLE();
// The stored keys of THEME_TABLE, in order.
const QStringList &THEME_KEYS();
// The name a theme is shown by.
QString displayName(const QString &key);

// The palette of each resolved theme name (every row that has one), built once
// and never changed.
const QMap<QString, const ColorPalette *> &PALETTES();
// The resolved theme names in their settings order.
const QStringList &PALETTE_NAMES();
// The palette of a resolved name; a name without one is a programming error,
// reported, and gives the first palette.
const ColorPalette &paletteOf(const QString &resolved);

// The seven colours a folder can be given by a tap (cyan, red, green, amber,
// indigo, yellow, purple), in the order the folder editor shows them.
const QList<QRgb> &FOLDER_COLORS();
// One of FOLDER_COLORS, each equally likely.
QRgb randomFolderColor();

// The relative luminance (0 to 1) of an opaque colour.
double luminance(const QColor &color);
// `top` composed over the opaque `bottom`, as the eye sees it.
QColor over(const QColor &top, const QColor &bottom);
// The contrast ratio (1 to 21) of `foreground` drawn on the opaque `background`,
// as the web's accessibility guidelines measure it; a translucent foreground
// is first blended over the background.
double contrastRatio(const QColor &foreground, const QColor &background);
// The colour of a read mark (a progress bar, a word's badge): the accent as
// markOn draws it, at least 3:1 against the card, plain and hovered.
QColor markInk(const ColorPalette &palette);
// Whether light marks and text belong on this colour: the one rule for "dark".
bool isDark(const QColor &background);
// Whether a palette is a dark one (light text on a dark background).
bool isDarkPalette(const ColorPalette &palette);
// `color` darkened (on a light background) or lightened (on a dark one) in
// small steps until it stands out `ratio`:1 against `background`; unchanged
// when it already does.
QColor standingOut(const QColor &color, const QColor &background, double ratio = 3.0);
// A mark in a chosen colour (a folder's icon or tick box) as it is drawn on a
// palette's card: at least 3:1 against the card and its hover colour, so the
// yellow folder shows on white and the indigo one on black.
QColor markOn(const QColor &color, const ColorPalette &palette);
// What is drawn on a filled mark (a tick in a box): white or black, whichever
// stands out more.
QColor inkOn(const QColor &fill);
}
