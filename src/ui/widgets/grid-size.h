#pragma once

// SizeSingle, SizeGrid: the measures of a reading column and of a card grid,
// plain values the layouts take (the shell works them out for a window).

#include <QMargins>

#include <cmath>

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
    QMargins LRPadding() const
    {
        const int side = int(std::lround(sidePadding));
        return QMargins(side, 0, side, 0);
    }
};
