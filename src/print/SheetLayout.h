#pragma once

#include "files/PuzzleFile.h"

class PageCanvas;

// The sheet's layout in millimetres: six grids to a portrait page, in two
// columns and three rows, each with a title band under it.
inline constexpr int LeftMargin = 15;
inline constexpr int TopMargin = 15;
inline constexpr int PuzzleSize = 72;
inline constexpr int TitleSpace = 10;
inline constexpr int ColumnGap = 26;
inline constexpr int RowGap = 10;

inline constexpr int PuzzlesPerPage = 6;

// Cells are a fixed 8 mm, whatever PuzzleSize says.
inline constexpr int CellSize = 80;
inline constexpr int DigitFontHeight = 64;
inline constexpr int TitleFontHeight = 40;
// A title is as wide as its column at most, in 0.1 mm units: centred under
// its grid, it then reaches neither into the next column nor off the paper.
inline constexpr int TitleWidth = (PuzzleSize + ColumnGap) * 10;
// The title's top sits 30 % of the title band below the grid (in mm,
// rounded to the nearest whole millimetre).
inline constexpr int TitleGap = (3 * TitleSpace + 5) / 10;

// How a grid and its title are drawn, in 0.1 mm units: the sheets' grids,
// and the smaller ones of the solutions.
struct GridStyle
{
    int cellSize;
    int framePen;
    int boxLinePen; // between the boxes
    int cellLinePen; // between the other cells
    int digitFontHeight;
    int digitTop; // from the cell's top edge to the digit's
    int titleFontHeight;
    int titleTop; // from the grid's bottom edge to the title's top
    int titleWidth; // the widest title, centred under the grid
};

inline constexpr GridStyle SheetGrid{
    CellSize, 7, 5, 3, DigitFontHeight, 10, TitleFontHeight, TitleGap * 10, TitleWidth};

// The top-left corner of a grid, in 0.1 mm units.
struct SlotOrigin
{
    int x0;
    int y0;
};
// That of the sheet's grid in slot 0..5.
SlotOrigin slotOriginOf(int slot);

// The title as it is drawn in the canvas's current font: whole when it is
// no wider than width, else cut between two characters and ended with an
// ellipsis so that it is.
QString fitTitle(PageCanvas &canvas, const QString &title, int width);

// Draws the puzzle's frame, lines, digits and title in the style, the
// grid's top-left corner at origin. The pen colour and the font name are
// the caller's.
void drawGrid(PageCanvas &canvas, SlotOrigin origin, const GridStyle &style, const PrintedPuzzle &puzzle);

// Draws the puzzle at its slot of a sheet.
void drawPuzzle(PageCanvas &canvas, int slot, const PrintedPuzzle &puzzle);
