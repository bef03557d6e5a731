#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include "puzzle/Puzzle.h"

#include <array>
#include <cstdint>

// Cell texts of the board view, [column][row], each counted from 0.
using CellTexts = std::array<std::array<QString, 9>, 9>;

// The texts of a puzzle's cells: its digits, and empty cells.
CellTexts cellTextsOf(const Puzzle &puzzle);

// What LoadPuzzle's reading rules take from a puzzle file.
struct LoadedPuzzle
{
    QString comment; // the first comment line with text, trimmed
    int rowsRead = 0; // grid rows 0..rowsRead-1 were filled (and their marks cleared)
    CellTexts cells; // texts of the rows read; other rows are empty here
    bool badField = false;
};

// What the print reader takes from a puzzle file.
struct PrintedPuzzle
{
    QString title; // the last comment line, trimmed, also when empty
    std::array<std::uint8_t, 81> cells{}; // the numbers printed, row by row, 0 = empty
};

// The readers and the writer of bytes/SudFormat.h, with Qt's strings. Both
// readers take the file's bytes (Windows-1252) and never fail; a UTF-8
// byte-order mark at the start is no part of the text.
LoadedPuzzle readPuzzle(QByteArrayView bytes);
PrintedPuzzle readPrintPuzzle(QByteArrayView bytes);

// The file as Save writes it: the "; " comment line when comment is not
// empty, then nine data lines, each ended by CR LF, in Windows-1252. Line
// breaks and Ctrl+Z in the comment become spaces (sudLines).
QByteArray writePuzzle(const QString &comment, const CellTexts &cells);
