/*
 * Computes content widths, columns and gaps from a window width. The overloads that take a widget
 * find the width through windowWidthOf() and pass it to the numeric ones, which do the arithmetic.
 * The side padding is half of what the content leaves free, so the content stays centred.
 */
#include "shell/size.h"

#include "shell/router.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {
double windowWidthOf(QWidget *context)
{
    // Without a context the root window's navigator stands in; before there is one, the primary
    // screen's free width does, and 0 without a screen.
    if (!context)
        context = Navigator::of(nullptr);
    if (context)
        return context->window()->width();
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().width() : 0.0;
}
} // namespace

SizeSingle xSize::getSpaceSingle(double w)
{
    return getSpaceSingle(w, _maxWidthSingle);
}

SizeSingle xSize::getSpaceSingle(double w, double maxWidth)
{
    SizeSingle size;
    size.width = w > maxWidth ? maxWidth : w;
    size.sidePadding = (w - size.width) / 2;
    return size;
}

SizeGrid xSize::getSpaceGrid(double w)
{
    SizeGrid size;
    size.width = w > _maxWidthContainer ? _maxWidthContainer : w;
    // A grid needs a column even in a window narrower than one card.
    size.columns = std::clamp(int(std::floor(w / 320)), 1, 3);
    if (size.columns <= 1) {
        size.crossSpacing = 10;
        size.mainSpacing = 0;
    } else {
        size.mainSpacing = 25;
        // Both bounds are exclusive: at 900 there are two columns in a width of 800 with padding
        // 50, but exactly 800 falls to the last branch with gap 25.
        if (w > 600 && w < 800) {
            size.width = 600;
            size.crossSpacing = 20;
        } else if (w > 800 && w < 1000) {
            size.width = 800;
            size.crossSpacing = 30;
        } else {
            size.crossSpacing = 25;
        }
    }
    size.sidePadding = (w - size.width) / 2;
    return size;
}

SizeSingle xSize::getSpaceSingle(QWidget *context)
{
    return getSpaceSingle(windowWidthOf(context));
}

SizeGrid xSize::getSpaceGrid(QWidget *context)
{
    return getSpaceGrid(windowWidthOf(context));
}
