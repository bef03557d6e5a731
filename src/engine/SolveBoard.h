#pragma once

#include "engine/StatusText.h"
#include "puzzle/CellText.h"
#include "puzzle/Puzzle.h"

#include <array>
#include <cstdint>
#include <string>

// What a whole solver run leaves behind.
struct SolvedBoard
{
    enum class Outcome : std::uint8_t { Solved, Erroneous, NoSolution };

    // The cell texts after the run: the final board where it was solved, the
    // texts as given for an erroneous puzzle, the board of the last progress
    // display where no solution was found.
    BoardTexts texts;
    std::array<std::uint8_t, 81> marks{}; // CellMark bits, row by row like texts
    Outcome outcome = Outcome::Erroneous;
    std::uint32_t rounds = 0; // CCount
    std::uint32_t tries = 0; // TCount
    std::uint32_t backSteps = 0; // BCount

    // The status text the run ends with.
    StatusText status() const;
};

// Solves texts as the window's Solve command solves its cells with "Single
// Step" unchecked and no command given during the run, every mark starting
// at 0: the same texts, marks, counts and status text. Each text is read as
// SolverRun::solve reads a cell text. Needs no host; safe to call on several
// threads at once.
SolvedBoard solveBoard(BoardTexts texts);

// The same run on cells that hold their values' own texts ("" or one digit),
// as a puzzle line gives them: board holds the values that the texts hold
// after the run.
struct SolvedPuzzle
{
    Puzzle board;
    std::array<std::uint8_t, 81> marks{}; // CellMark bits, row by row
    SolvedBoard::Outcome outcome = SolvedBoard::Outcome::Erroneous;
    std::uint32_t rounds = 0;
    std::uint32_t tries = 0;
    std::uint32_t backSteps = 0;
};

SolvedPuzzle solvePuzzle(const Puzzle &givens);
