#pragma once

#include "files/PuzzleFile.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

// A puzzle taken from the clipboard, or put on it.

// The MIME type of puzzle files; on the clipboard it carries a puzzle's
// file text, title included.
inline constexpr char PuzzleMimeType[] = "application/x-gridvane-puzzle";

struct PastedPuzzle
{
    QString comment; // the title of pasted file text; empty for the other forms
    CellTexts cells; // [column][row], digits 1 to 9 or empty
};

// Reads text in one of three forms, tried in this order:
// - one line of 81 characters, row after row, each a digit 1 to 9 or "."
//   or "0" for an empty cell;
// - nine lines of nine such characters (spaces and tabs in a line are
//   ignored), or of nine fields between tabs, each such a character or
//   empty for an empty cell; or nine rows of nine on one line, between tabs;
// - the text of a puzzle file, read as Load reads it, which must hold nine
//   data lines and no bad field.
// Blank lines and spaces around the text do not count. Anything else gives
// nothing.
std::optional<PastedPuzzle> readPastedText(const QString &text);

// Reads the bytes of a puzzle file (Windows-1252) as readPastedText reads
// its third form.
std::optional<PastedPuzzle> readPastedFile(QByteArrayView bytes);

// The 81-character line of cells: a cell holding one digit 1 to 9 gives
// that digit, any other cell ".".
QString puzzleLineOf(const CellTexts &cells);
