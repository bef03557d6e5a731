#pragma once

#include "analysis/CandidateGrid.h"
#include "analysis/FinderMemory.h"
#include "analysis/Step.h"

#include <optional>

// The finders of the techniques up to the wings. Each gives the first step of
// its kind, looking through units, digits and cells in a fixed order, or
// nothing. A step that would neither place nor eliminate is never given.
// Ratings in tenths on the community's scale are fixed per technique; see
// README.md. The overloads that take a memory pass over the units or digits
// that it knows hold nothing (see FinderMemory.h), and give what the others
// give.

std::optional<Step> findFullHouse(const CandidateGrid &grid); // 1.0
std::optional<Step> findHiddenSingleBox(const CandidateGrid &grid); // 1.2
std::optional<Step> findHiddenSingleBox(const CandidateGrid &grid, FinderMemory &memory);
// Columns first, then rows.
std::optional<Step> findHiddenSingleLine(const CandidateGrid &grid); // 1.5
std::optional<Step> findHiddenSingleLine(const CandidateGrid &grid, FinderMemory &memory);
std::optional<Step> findNakedSingle(const CandidateGrid &grid); // 2.3

// A box whose candidates of a digit lie in one line (pointing), or a line
// whose candidates lie in one box (claiming). The direct kinds are those
// whose eliminations leave a hidden single in a parallel box or line.
std::optional<Step> findDirectPointing(const CandidateGrid &grid); // 1.7
std::optional<Step> findDirectClaiming(const CandidateGrid &grid); // 1.9
std::optional<Step> findPointing(const CandidateGrid &grid); // 2.6
std::optional<Step> findClaiming(const CandidateGrid &grid); // 2.8

// Hidden pair and triple whose eliminations leave a hidden single in their
// own unit.
std::optional<Step> findDirectHiddenPair(const CandidateGrid &grid); // 2.0
std::optional<Step> findDirectHiddenPair(const CandidateGrid &grid, FinderMemory &memory);
std::optional<Step> findDirectHiddenTriple(const CandidateGrid &grid); // 2.5
std::optional<Step> findDirectHiddenTriple(const CandidateGrid &grid, FinderMemory &memory);

std::optional<Step> findNakedPair(const CandidateGrid &grid); // 3.0
std::optional<Step> findNakedPair(const CandidateGrid &grid, FinderMemory &memory);
std::optional<Step> findHiddenPair(const CandidateGrid &grid); // 3.4
std::optional<Step> findHiddenPair(const CandidateGrid &grid, FinderMemory &memory);
std::optional<Step> findNakedTriple(const CandidateGrid &grid); // 3.6
std::optional<Step> findNakedTriple(const CandidateGrid &grid, FinderMemory &memory);
std::optional<Step> findHiddenTriple(const CandidateGrid &grid); // 4.0
std::optional<Step> findHiddenTriple(const CandidateGrid &grid, FinderMemory &memory);
std::optional<Step> findNakedQuad(const CandidateGrid &grid); // 5.0
std::optional<Step> findNakedQuad(const CandidateGrid &grid, FinderMemory &memory);
std::optional<Step> findHiddenQuad(const CandidateGrid &grid); // 5.4
std::optional<Step> findHiddenQuad(const CandidateGrid &grid, FinderMemory &memory);

std::optional<Step> findXWing(const CandidateGrid &grid); // 3.2
std::optional<Step> findXWing(const CandidateGrid &grid, FinderMemory &memory);
std::optional<Step> findSwordfish(const CandidateGrid &grid); // 3.8
std::optional<Step> findSwordfish(const CandidateGrid &grid, FinderMemory &memory);
std::optional<Step> findJellyfish(const CandidateGrid &grid); // 5.2
std::optional<Step> findJellyfish(const CandidateGrid &grid, FinderMemory &memory);

std::optional<Step> findXYWing(const CandidateGrid &grid); // 4.2
std::optional<Step> findXYZWing(const CandidateGrid &grid); // 4.4

// Single-digit patterns and the W-Wing, rated as the community's scale rates
// the chains they are: a forcing X-chain of four links (6.6) and a forcing
// chain through two bivalue cells (7.1).
std::optional<Step> findSkyscraper(const CandidateGrid &grid); // 6.6
std::optional<Step> findSkyscraper(const CandidateGrid &grid, FinderMemory &memory);
std::optional<Step> findTwoStringKite(const CandidateGrid &grid); // 6.6
std::optional<Step> findTwoStringKite(const CandidateGrid &grid, FinderMemory &memory);
std::optional<Step> findWWing(const CandidateGrid &grid); // 7.1
