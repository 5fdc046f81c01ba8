#pragma once

// xSize: the widths of the reading column and the card grid for a window width.

#include <QMargins>

class QWidget;

// The content width and side padding of a single column of content.
struct SizeSingle {
    double width = 0;
    double sidePadding = 0;
};

// The grid of cards: column count, spacings, grid width and side padding.
struct SizeGrid {
    double crossSpacing = 0; // between columns
    double mainSpacing = 0;  // between rows
    int columns = 1;
    double width = 0;
    double sidePadding = 0;

    // sidePadding left and right, nothing at top and bottom.
    QMargins LRPadding() const;
};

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
