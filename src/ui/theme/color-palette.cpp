/*
 * Gives each theme its colours: a palette is a plain set of fields, and its constructor assigns
 * them once. The light, dark, high-contrast and sepia palettes each set the full set, so none
 * depends on another. The dark blue one builds on the dark palette and replaces only what differs.
 */
#include "theme/color-palette.h"

namespace {
// Values read 0xAARRGGBB. fromRgba keeps the alpha byte, which the QColor(QRgb) constructor would
// drop: 0x42000000 is black at 66/255, about 26%, not solid black.
QColor argb(QRgb value) { return QColor::fromRgba(value); }
}

PaletteLight::PaletteLight()
{
    accent = argb(0xFF33AF7F);
    textOnAccent = argb(0xFFFFFFFF);
    backgroundCard = argb(0xFFFFFFFF);
    hoverCard = argb(0xFFEEEEEE);
    link = argb(0xFF125B78);
    text = argb(0xFF222222);
    border = argb(0xFFDDDDDD);
    divider = argb(0xFFE0E5EB);
    shadow = argb(0x42000000);
    shadow2 = argb(0xFF000000);
    hint = argb(0x42000000);
    boxShadowCard = {BoxShadow{argb(0x1F000000), QPointF(0, 1), 1, 1}};
    // The accent itself is too light on white to show focus (2.7:1): a deeper green.
    focus = argb(0xFF1F7A57);
}

PaletteDark::PaletteDark()
{
    accent = argb(0xFFD7385E);
    textOnAccent = argb(0xFFFFFFFF);
    backgroundCard = argb(0xFF1E1E1E);
    hoverCard = argb(0xFF000000);
    link = argb(0xFF1BD0F9);
    text = argb(0xFFFAFBFB);
    border = argb(0xFF636363);
    divider = argb(0xFFE0E5EB);
    shadow = argb(0x3DFFFFFF);
    shadow2 = argb(0xFFFFFFFF);
    hint = argb(0x1AFFFFFF);
    boxShadowCard = {BoxShadow{argb(0x1FFFFFFF), QPointF(0, 1), 1, 1}};
    focus = argb(0xFFF0708E);
}

// The PaletteDark constructor has already run here, so a field not assigned below, such as text or
// border, keeps its dark value; a change there shows here too.
PaletteDarkBlue::PaletteDarkBlue()
{
    accent = argb(0xFF3CB188);
    backgroundCard = argb(0xFF18222D);
    link = argb(0xFF3DA6FF);
    hoverCard = argb(0xFF000021);
    // Copies the value, so it must follow the accent assignment; earlier it would pick up the dark
    // palette's red.
    focus = accent;
}

PaletteHighContrast::PaletteHighContrast()
{
    accent = argb(0xFF004D33);
    textOnAccent = argb(0xFFFFFFFF);
    backgroundCard = argb(0xFFFFFFFF);
    hoverCard = argb(0xFFE0E0E0);
    link = argb(0xFF0033B3);
    text = argb(0xFF000000);
    border = argb(0xFF505050);
    divider = argb(0xFF505050);
    shadow = argb(0x80000000);
    shadow2 = argb(0xFF000000);
    hint = argb(0xFF505050);
    // Cards stand out by a firm edge rather than a soft shadow.
    boxShadowCard = {BoxShadow{argb(0xB3000000), QPointF(0, 0), 0, 1}};
    focus = argb(0xFFB0005F);
}

PaletteHighContrastDark::PaletteHighContrastDark()
{
    accent = argb(0xFFFFD60A);
    textOnAccent = argb(0xFF000000);
    backgroundCard = argb(0xFF000000);
    hoverCard = argb(0xFF2A2A2A);
    link = argb(0xFF8AD4FF);
    text = argb(0xFFFFFFFF);
    border = argb(0xFFB8B8B8);
    divider = argb(0xFFB8B8B8);
    shadow = argb(0x80FFFFFF);
    shadow2 = argb(0xFFFFFFFF);
    hint = argb(0xFFB8B8B8);
    // No offset, no blur and a spread of 1 make an even ring around the card, in white at 179/255,
    // about 70%.
    boxShadowCard = {BoxShadow{argb(0xB3FFFFFF), QPointF(0, 0), 0, 1}};
    focus = argb(0xFFFFD60A);
}

PaletteSepia::PaletteSepia()
{
    accent = argb(0xFF7A3E0A);
    textOnAccent = argb(0xFFFFF8EC);
    backgroundCard = argb(0xFFF4ECD8);
    hoverCard = argb(0xFFE9DCC0);
    link = argb(0xFF1D5560);
    text = argb(0xFF3B2C17);
    border = argb(0xFF6B5B43);
    divider = argb(0xFFD8C9A7);
    // The shadows reuse the text's brown 3B2C17 at different alphas, so a change of text colour
    // has to be repeated in them.
    shadow = argb(0x423B2C17);
    shadow2 = argb(0xFF3B2C17);
    hint = argb(0xFF6B5B43);
    boxShadowCard = {BoxShadow{argb(0x2E3B2C17), QPointF(0, 1), 1, 1}};
    focus = argb(0xFF7A3E0A);
}
