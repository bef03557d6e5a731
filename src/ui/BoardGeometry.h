#pragma once

#include <QPoint>
#include <QRect>

// The board's measures in pixels of the screen, for a board drawn at factor
// times its design: cells of 24 pixels with 1-pixel lines between them,
// 2-pixel lines between the boxes (the line and the cell's edge beside it)
// and a 2-pixel border, 228 pixels in all, its digits 13 pixels high. Every
// measure is whole pixels, so that lines and digits
// stay sharp at any factor; what the rounding leaves of the side goes to
// the border.
struct BoardGeometry
{
    // The measures for a board of side pixels at factor.
    static BoardGeometry at(double factor, int side);

    int side = 228;
    int line = 1;
    int boxLine = 2;
    // The border's outer ring of light and dark, inside it a dark ring.
    int bevel = 1;
    // Where the first cell starts, from the left and from the top.
    int start = 2;
    int cell = 24;
    // The height of the font of the cells' texts.
    int fontPixels = 13;

    int pitch() const { return cell + line; }
    QRect cellRect(int col, int row) const
    {
        return {start + col * pitch(), start + row * pitch(), cell, cell};
    }
    // The cells and the lines between them, without the border.
    QRect grid() const { return {start, start, 9 * cell + 8 * line, 9 * cell + 8 * line}; }
};
