#pragma once

#include "analysis/CandidateGrid.h"
#include "analysis/SearchContext.h"
#include "analysis/Step.h"

#include <optional>

// Aligned exclusion: of two (or three) empty cells, a combination of their
// digits is impossible where two of the cells that see each other take the
// same digit, or where a cell that sees all of them would be left without a
// candidate (its candidates are all among the combination's). A digit of
// one of the cells that no possible combination uses leaves that cell.
//
// The excluding cells are those of two candidates (for the pair; of two or
// three for the triple) that see every cell of the combination, and at least
// two of them must; the first combination of cells in the order below with
// an elimination gives the step. Cells in reading order, each pair (a, b)
// with a before b in the order of b, then of a; the third cell of a triple
// is taken from the excluding cells of the first two, those of the first in
// the order of its peers unit by unit, then those of the second. No cell of
// a pair or triple is taken while a peer of it holds a single candidate.
std::optional<Step> findAlignedPairExclusion(const CandidateGrid &grid, SearchContext &context);
std::optional<Step> findAlignedTripleExclusion(const CandidateGrid &grid, SearchContext &context);
