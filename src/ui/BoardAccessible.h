#pragma once

class BoardView;
class QString;

// The board for screen readers and scripts, through Qt's accessibility
// interface: the view is a table of nine rows and nine columns, each cell
// named by its place and what it shows ("r3c7, 5, given"; "r3c8, empty,
// candidates 1 4 7"), its value the cell's text.

// Makes Qt's accessibility interface answer for every board view; once is
// enough, and more calls change nothing.
void installBoardAccessibility();

// What a screen reader says of a cell (column, row), in the window's
// language.
QString describeCell(const BoardView &view, int col, int row);

// Tells screen readers that the current cell of the view has become the
// one the keyboard is on, or that what it shows has changed.
void announceCurrentCell(BoardView &view, bool moved);
