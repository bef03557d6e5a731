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
//
// Rated as the scale rates them: 9.0 for level 1, then half a point more
// for each level, plus chainLengthTenths of the complexity less two, where
// the complexity counts every candidate that leads to the conclusion in each
// branch and, once for each different inner chain among them, the inner
// chain's own. Of the steps of a level, the least complex is taken (a
// double forcing chain before a cell's, a unit's and a contradiction on a
// tie, then the first in the order of the cells). The chain of the step
// holds each branch's first way from its assumption.
//
// The work of one solving run is bounded, which bounds its time (about a
// second) and memory: past a first bound a level takes the least complex
// step of what it followed so far, past a second the levels give no more
// steps in the run, which then ends in trial and error.
std::optional<Step> findDynamicForcingChainPlus(const CandidateGrid &grid, SearchContext &context);
std::optional<Step> findNestedForcingChain(const CandidateGrid &grid, SearchContext &context);
std::optional<Step> findNestedMultipleForcingChain(const CandidateGrid &grid, SearchContext &context);
std::optional<Step> findNestedDynamicForcingChain(const CandidateGrid &grid, SearchContext &context);
