#include "theme/color-palette.h"

namespace {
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
}

PaletteDarkBlue::PaletteDarkBlue()
{
    accent = argb(0xFF3CB188);
    backgroundCard = argb(0xFF18222D);
    link = argb(0xFF3DA6FF);
    hoverCard = argb(0xFF000021);
}
