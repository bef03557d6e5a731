#pragma once

#include "analysis/CandidateGrid.h"
#include "analysis/SearchContext.h"
#include "analysis/Step.h"

#include <optional>

// Techniques that rest on the puzzle having exactly one solution: they are
// sound only then, and the caller decides whether to use them.

// Unique rectangles and loops: empty cells that all hold two digits, in a
// closed path through units that meets each unit twice, would let the two
// digits swap, a second solution, so the extra candidates of some of the
// cells must break the pattern. Types 1 to 4 (type 3 with a naked or a
// hidden set); four cells make a rectangle, 4.5, six a loop of 4.6, eight
// of 4.7, ten or more of 5.0, and type 3 adds a tenth for each digit of its
// naked set, or each cell of its hidden set, past the first. Gives the
// lowest rated, of the lowest type on a tie.
std::optional<Step> findUniqueLoop(const CandidateGrid &grid, SearchContext &context);

// A bivalue universal grave: without a few extra candidates every empty
// cell would hold two digits and every digit two places in each unit, a
// deadly pattern, so one of the extra candidates is true. Type 1: one cell
// holds them, and loses its other digits. Type 2: one extra digit, which
// leaves the cells that see all the cells holding it. Type 3: the extra
// digits make a naked set with other cells of a unit that holds them all
// (a tenth more for each digit of the set past the first). Type 4: two cells
// in one unit, each left with its extra digits and the digit they share.
// Gives the first step in that order of types.
std::optional<Step> findBug(const CandidateGrid &grid, SearchContext &context);
