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

// The top-left corner of the grid in slot 0..5, in 0.1 mm units.
struct SlotOrigin
{
    int x0;
    int y0;
};
SlotOrigin slotOriginOf(int slot);

// The title as it is drawn in the canvas's current font: whole when it is
// no wider than TitleWidth, else cut between two characters and ended with
// an ellipsis so that it is.
QString fitTitle(PageCanvas &canvas, const QString &title);

// Draws the puzzle's frame, lines, digits and title at its slot. The pen
// colour and the font name are the caller's.
void drawPuzzle(PageCanvas &canvas, int slot, const PrintedPuzzle &puzzle);
