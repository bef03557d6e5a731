#pragma once

#include "analysis/CandidateGrid.h"
#include "analysis/Puzzle.h"

#include <optional>

// What the tests of the advanced techniques need around them: the solution
// of a puzzle, and the techniques up to the quads (without the uniqueness
// ones) to bring a grid to where they are wanted.

// The first solution a plain backtracker finds, or nothing.
std::optional<Puzzle> SolveByBacktracking(const Puzzle &puzzle);

// Applies one basic step; false when none applies.
bool ApplyBasicStep(CandidateGrid &grid);

// Applies basic steps while any applies.
void ApplyBasicSteps(CandidateGrid &grid);
