#pragma once

#include "analysis/CandidateGrid.h"
#include "analysis/SearchContext.h"
#include "analysis/Step.h"

#include <optional>

// Techniques that rest on the puzzle having exactly one solution: they are
// sound only then, and the caller decides whether to use them.

// A unique rectangle: four empty cells in two rows, two columns and two boxes
// that all hold the same two digits would let those digits swap, so something
// must break the pattern. Type 3 adds to its rating a tenth for each digit
// of its naked set past the first. Gives the lowest rated of them, of the
// first type on a tie.
std::optional<Step> findUniqueRectangle(const CandidateGrid &grid, SearchContext &context);

// BUG+1: every empty cell bivalue but one with three digits; the digit that
// this cell holds three times in each of its units must go there, or the
// grid would be a deadly pattern.
std::optional<Step> findBugPlusOne(const CandidateGrid &grid, SearchContext &context);
