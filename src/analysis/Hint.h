#pragma once

#include "analysis/Geometry.h"
#include "analysis/Step.h"
#include "puzzle/Puzzle.h"

#include <array>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

// Two digits of a board that are the same in one row, column or box.
struct Clash
{
    std::uint8_t first = 0; // cell
    std::uint8_t second = 0; // a later cell
    int unit = 0; // their row, else their column, else their box
    int digit = 0;
};

// The next step on a board as a player has filled it so far: the first step
// of its logical solution that places a digit, with the elimination steps
// that must come before it; or why there is none. StepText.h writes it in
// words.
struct Hint
{
    enum class Kind : std::uint8_t {
        Placement, // step places a digit, after the steps in eliminations
        WrongDigit, // the digits in cells contradict the puzzle's solution
        NoSolution, // the board has no solution; cells holds a clash if any
        SeveralSolutions,
        Solved, // every cell holds its digit
        NoStep, // the techniques find no placement without trial and error
        MissingCandidate, // the player's candidates in cell lack digit, which the solution needs
    };

    Kind kind = Kind::NoSolution;
    std::vector<Step> eliminations;
    Step step;
    // The cell and digit that the hint places (Placement), the first wrong
    // digit (WrongDigit), or the first cell whose candidates lack the
    // solution's digit (MissingCandidate).
    int cell = -1;
    int digit = 0;
    // The cells the step rests on, or for a single the cells of its unit
    // (Placement); the wrong digits (WrongDigit)
    // or two clashing digits (NoSolution).
    std::vector<std::uint8_t> cells;
    // Those two digits (NoSolution).
    std::optional<Clash> clash;
};

// Which cells of a board hold the puzzle's own givens; a digit anywhere else
// was entered by the player.
using GivenCells = std::array<bool, 81>;

// The hint for board (values as Puzzle.h has them). A board without a
// solution is checked against the solution of its givens where they have
// exactly one; without that, a single entered digit whose removal leaves
// exactly one solution is the wrong one. Takes as long as one logical
// solution of the board.
Hint nextHint(const Puzzle &board, const GivenCells &givens);
// The same for a hint that another thread may want to stop: once stop is
// requested, the search ends within a count and gives nothing.
std::optional<Hint> nextHint(const Puzzle &board, const GivenCells &givens, std::stop_token stop);

// The candidates a player keeps, bit d - 1 for digit d in each cell; only
// those of empty cells count.
using CandidateMarks = std::array<DigitMask, 81>;

// The hint for a board on which the player keeps candidates of their own.
// Where the board has exactly one solution, the first empty cell, row by
// row, whose candidates lack the solution's digit comes first; otherwise
// the steps start from the player's candidates (those the placed digits
// leave), so that they use and eliminate only candidates on the board.
// Otherwise as nextHint above.
std::optional<Hint> nextHint(
    const Puzzle &board, const GivenCells &givens, const CandidateMarks &candidates, std::stop_token stop);

// The first clash of the board, row by row; nothing when its digits agree.
std::optional<Clash> findClash(const Puzzle &board);
