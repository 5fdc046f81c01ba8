#pragma once

// ColorPalette: the colours of one theme.

#include <QColor>
#include <QList>
#include <QPointF>

// One drop shadow of a raised box.
struct BoxShadow {
    QColor color;
    QPointF offset;
    qreal blurRadius = 0;
    qreal spreadRadius = 0;

    bool operator==(const BoxShadow &) const = default;
};

// The colours of one theme. Screens take every colour from here.
class ColorPalette {
public:
    virtual ~ColorPalette() = default;

    QColor accent;
    QColor textOnAccent;
    QColor backgroundCard;
    QColor hoverCard;
    QColor link;
    QColor text;
    QColor border;
    QColor divider;
    QColor shadow;
    QColor shadow2;
    QColor hint;
    QList<BoxShadow> boxShadowCard;

    bool operator==(const ColorPalette &) const = default;
};

// A field of the palette (`&ColorPalette::link`): a colour that follows the
// theme, read anew whenever it is drawn.
using PaletteRole = QColor ColorPalette::*;

class PaletteLight : public ColorPalette {
public:
    PaletteLight();
};

class PaletteDark : public ColorPalette {
public:
    PaletteDark();
};

class PaletteDarkBlue : public PaletteDark {
public:
    PaletteDarkBlue();
};

// The grey-text variants: the palette table sets their `text`.
class PaletteDark2 : public PaletteDark {};
class PaletteDarkBlue2 : public PaletteDarkBlue {};
