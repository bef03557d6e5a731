#pragma once

#include "analysis/CandidateGrid.h"
#include "analysis/SearchContext.h"
#include "analysis/Step.h"

#include <optional>

// The finders of the techniques up to the wings, each a Finder (see
// SearchContext.h). Each gives the first step of its kind, looking through
// units, digits and cells in a fixed order, or nothing; the technique table
// gives its rating. The finders that look through units or digits keep in
// the context those that held nothing (see KnownEmpty.h) and pass over them
// while they have not changed.

std::optional<Step> findFullHouse(const CandidateGrid &grid, SearchContext &context);
std::optional<Step> findHiddenSingleBox(const CandidateGrid &grid, SearchContext &context);
// Columns first, then rows.
std::optional<Step> findHiddenSingleLine(const CandidateGrid &grid, SearchContext &context);
std::optional<Step> findNakedSingle(const CandidateGrid &grid, SearchContext &context);

// A box whose candidates of a digit lie in one line (pointing), or a line
// whose candidates lie in one box (claiming). The direct kinds are those
// whose eliminations leave a hidden single in a parallel box or line.
std::optional<Step> findDirectPointing(const CandidateGrid &grid, SearchContext &context);
std::optional<Step> findDirectClaiming(const CandidateGrid &grid, SearchContext &context);
std::optional<Step> findPointing(const CandidateGrid &grid, SearchContext &context);
std::optional<Step> findClaiming(const CandidateGrid &grid, SearchContext &context);

// Hidden pair and triple whose eliminations leave a hidden single in their
// own unit.
std::optional<Step> findDirectHiddenPair(const CandidateGrid &grid, SearchContext &context);
std::optional<Step> findDirectHiddenTriple(const CandidateGrid &grid, SearchContext &context);

std::optional<Step> findNakedPair(const CandidateGrid &grid, SearchContext &context);
std::optional<Step> findHiddenPair(const CandidateGrid &grid, SearchContext &context);
std::optional<Step> findNakedTriple(const CandidateGrid &grid, SearchContext &context);
std::optional<Step> findHiddenTriple(const CandidateGrid &grid, SearchContext &context);
std::optional<Step> findNakedQuad(const CandidateGrid &grid, SearchContext &context);
std::optional<Step> findHiddenQuad(const CandidateGrid &grid, SearchContext &context);

std::optional<Step> findXWing(const CandidateGrid &grid, SearchContext &context);
std::optional<Step> findSwordfish(const CandidateGrid &grid, SearchContext &context);
std::optional<Step> findJellyfish(const CandidateGrid &grid, SearchContext &context);

std::optional<Step> findXYWing(const CandidateGrid &grid, SearchContext &context);
std::optional<Step> findXYZWing(const CandidateGrid &grid, SearchContext &context);
