#pragma once

// The four highlight colours in every palette.

#include "theme/color-palette.h"

#include <QColor>
#include <QString>

// A highlight is drawn as a tint behind the text: strong enough to be seen on
// the palette's card colour, light (or, on the dark palettes, dim) enough that
// the palette's text keeps a contrast of at least 4.5 to 1 on it, the grey text
// of the "2.0" palettes included.
namespace HighlightColors {
// The tint behind highlighted text (translucent: nested highlights deepen).
QColor background(const QString &key, const ColorPalette &palette);
// The same, stronger: a highlight flashing to be found.
QColor flash(const QString &key, const ColorPalette &palette);
// The line under highlighted text: the colour, as dark or light as it must be
// to stand out 3 to 1 from the page and from the tint.
QColor edge(const QString &key, const ColorPalette &palette);
// The colour itself, for a swatch to choose it by.
QColor swatch(const QString &key);
// Its name as the reader is told it ("হলুদ" ...).
QString name(const QString &key);
// The tint composed over the palette's card colour, as the eye sees it.
QColor seen(const QString &key, const ColorPalette &palette);
}
