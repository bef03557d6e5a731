#pragma once

#include "analysis/CandidateGrid.h"
#include "analysis/SearchContext.h"
#include "analysis/Step.h"

#include <optional>

// Dynamic forcing chains: as forcing chains, but every assumption is followed
// on a copy of the grid that takes away each candidate the assumption makes
// false, so a cell or unit left with one place for a digit makes it true
// even where the grid as it stands has no strong link. Besides cells and
// units, a candidate assumed true and false (a double forcing chain) and a
// candidate whose assumption leads to a candidate being both true and false
// (a contradiction) give steps. A branch that meets a contradiction ends
// there and still leads to what it reached before it. Of the simplest steps
// the first in the scale's order: a double, a cell's, a unit's (met at its
// first place, cell by cell), then a contradiction.
//
// Rated as the technique plus chainLengthTenths of the candidates of all
// branches, each with all the candidates that led to it, less two. The chain
// holds, for each branch, the first way from its assumption to what it
// decides. What was followed on one grid is kept in the context for the next
// grid of the run (see ImplicationEngine.h).
std::optional<Step> findDynamicForcingChain(const CandidateGrid &grid, SearchContext &context);

// Nishio forcing chains: the same for one digit alone, without the other
// digits of a cell, and for contradictions only: a candidate whose being
// true (or false) leaves a unit without its digit or makes a candidate of it
// both true and false is false (or true). Rated as the technique plus
// chainLengthTenths of the candidates of both ways to the contradiction, less
// two.
std::optional<Step> findNishioForcingChain(const CandidateGrid &grid, SearchContext &context);
