#pragma once

#include "analysis/CandidateGrid.h"
#include "analysis/Step.h"

#include <optional>

// Techniques that rest on the puzzle having exactly one solution: they are
// sound only then, and the caller decides whether to use them.

// A unique rectangle: four empty cells in two rows, two columns and two boxes
// that all hold the same two digits would let those digits swap, so something
// must break the pattern. Types 1, 2 and 4 are rated 4.5, type 3 4.5 plus a
// tenth for each digit of its naked set past the first (with a pair, 4.6).
// Gives the lowest rated of them.
std::optional<Step> findUniqueRectangle(const CandidateGrid &grid);

// BUG+1: every empty cell bivalue but one with three digits; the digit that
// this cell holds three times in each of its units must go there, or the
// grid would be a deadly pattern. Rated 5.6.
std::optional<Step> findBugPlusOne(const CandidateGrid &grid);
