#pragma once

#include "analysis/CandidateGrid.h"
#include "analysis/SearchContext.h"
#include "analysis/Step.h"

#include <optional>

// Forcing chains, the last resort of the logical solver: each digit of a cell
// (a cell forcing chain), or each place of a digit in a unit (a unit forcing
// chain), is assumed in turn, and the strong and weak links of the grid as it
// stands are followed from it. A candidate that every assumption makes false
// goes; one that every assumption makes true is placed. One conclusion a
// step, as on the scale: of all, the least complex (the candidates of all the
// branches together), of a cell before a unit, then the first found, cell by
// cell in reading order, for each of the cell's digits the units in which the
// cell is the digit's first place, then the cell.
//
// Rated as the technique plus chainLengthTenths of that complexity less two.
// Only cells of three or more digits start a cell forcing chain, and a unit's
// places of a digit are tried when the first of them has three or more: with
// two, the same step is an alternating inference chain. The chain holds the
// branches, each from its assumption to the candidate it decides. What was
// followed on one grid is kept in the context for the next grid of the run
// (see ImplicationEngine.h).
std::optional<Step> findForcingChain(const CandidateGrid &grid, SearchContext &context);
