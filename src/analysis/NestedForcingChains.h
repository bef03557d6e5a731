#pragma once

#include "analysis/CandidateGrid.h"
#include "analysis/SearchContext.h"
#include "analysis/Step.h"

#include <optional>

// Dynamic forcing chains whose propagation, wherever the dynamic rules stop,
// applies further techniques to what the assumption leaves of the grid and
// goes on with what they conclude.
//
// Level 1 applies the one-step techniques locked candidates, hidden and
// naked pairs and X-wings; level 2 also forcing chains of the static links
// (forcing X-chains and chains, and their loops); level 3 also cell and unit
// forcing chains of the static links; level 4 the one-step techniques and
// dynamic forcing chains.
int firstNestedLevelForTesting(const CandidateGrid &grid, int highest);
