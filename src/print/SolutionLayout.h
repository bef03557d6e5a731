#pragma once

#include "print/SheetLayout.h"

// The pages of solutions that follow the sheets, as in puzzle books: a
// heading, then the solved grids at half the sheets' size, each titled as
// its sheet, twenty to a page in four columns and five rows, within the
// sheets' part of the printable area. All in 0.1 mm units.
inline constexpr int SolutionColumns = 4;
inline constexpr int SolutionRows = 5;
inline constexpr int SolutionsPerPage = SolutionColumns * SolutionRows;

inline constexpr int HeadingFontHeight = 50;
// From the top of the heading to the top of the first row of grids.
inline constexpr int HeadingSpace = 100;
inline constexpr int SolutionColumnPitch = 440;
inline constexpr int SolutionRowPitch = 500;

// Half the sheets' cells, digits and pens; titles a little smaller than
// the sheets' and no wider than their grid, so that the first column's stay
// inside the left margin.
inline constexpr GridStyle SolutionGrid{40, 4, 3, 1, 32, 5, 30, 15, 9 * 40};

// The top-left corner of the solution's grid in slot 0..19, row by row.
SlotOrigin solutionOriginOf(int slot);

// Draws the heading of a page of solutions, "Solutions" in the language of
// the program, at the top left of the sheets' area.
void drawSolutionsHeading(PageCanvas &canvas);

// Draws the solution (the solved grid, under its puzzle's title) at its slot.
void drawSolution(PageCanvas &canvas, int slot, const PrintedPuzzle &solution);
