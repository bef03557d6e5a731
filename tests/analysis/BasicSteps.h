#pragma once

#include "analysis/CandidateGrid.h"
#include "analysis/SearchContext.h"
#include "puzzle/Puzzle.h"

#include <climits>
#include <optional>

// What the tests of the techniques need around them: the solution of a
// puzzle, a finder's step found anew, and the basic techniques (without the
// uniqueness ones) to bring a grid to where the others are wanted.

// The first solution a plain backtracker finds, or nothing.
std::optional<Puzzle> solveByBacktracking(const Puzzle &puzzle);

// The step of find on grid in a context of its own, below ratedBelow.
std::optional<Step> findAnew(Finder find, const CandidateGrid &grid, int ratedBelow = INT_MAX);

// Applies step to grid.
void apply(const Step &step, CandidateGrid &grid);

// Applies the first step of the basic techniques of the technique table
// before the chains that hold without uniqueness, in the table's order;
// false when none applies.
bool applyBasicStep(CandidateGrid &grid);

// Applies basic steps while any applies.
void applyBasicSteps(CandidateGrid &grid);
