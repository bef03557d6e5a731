#pragma once

#include "analysis/CandidateGrid.h"
#include "analysis/Puzzle.h"

#include <optional>

// What the tests of the advanced techniques need around them: the solution
// of a puzzle, and the basic techniques (singles, locked candidates, naked
// and hidden pairs and triples) to bring a grid to where they are wanted.

// The first solution a plain backtracker finds, or nothing.
std::optional<Puzzle> SolveByBacktracking(const Puzzle &puzzle);

// Applies one basic step; false when none applies.
bool ApplyBasicStep(CandidateGrid &grid);

// Applies basic steps while any applies.
void ApplyBasicSteps(CandidateGrid &grid);
