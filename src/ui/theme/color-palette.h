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
    // The outline of the control that has keyboard focus: at least 3:1 against
    // backgroundCard and hoverCard, so it shows wherever a control sits.
    QColor focus;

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

// For low vision: every text (text on the accent, links and the text of a
// disabled field included) at least 7:1 against what it is drawn on.
class PaletteHighContrast : public ColorPalette {
public:
    PaletteHighContrast();
};

class PaletteHighContrastDark : public ColorPalette {
public:
    PaletteHighContrastDark();
};

// Warm paper for long reading; body text at least 7:1.
class PaletteSepia : public ColorPalette {
public:
    PaletteSepia();
};
