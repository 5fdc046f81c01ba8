#pragma once

// xSize: the widths of the reading column and the card grid for a window width.

#include "widgets/grid-size.h"

class QWidget;

// Turns the window width into content widths.
namespace xSize {
inline constexpr double _maxWidthSingle = 550.0;
inline constexpr double _maxWidthContainer = 1000.0;

// From the width of the context's window (the root window when there is no context).
SizeSingle getSpaceSingle(QWidget *context);
SizeGrid getSpaceGrid(QWidget *context);

SizeSingle getSpaceSingle(double windowWidth);
// The same with another widest column (the reader's column width on the
// reading screen; infinity: the whole window).
SizeSingle getSpaceSingle(double windowWidth, double maxWidth);
// Always at least one column, also below 320.
SizeGrid getSpaceGrid(double windowWidth);
}
