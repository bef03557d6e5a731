#pragma once

#include "analysis/CandidateGrid.h"
#include "analysis/Step.h"

#include <optional>

// The finders of the techniques up to the wings. Each gives the first step of
// its kind, looking through units, digits and cells in a fixed order, or
// nothing. A step that would neither place nor eliminate is never given.
// Ratings in tenths on the community's scale are fixed per technique; see
// README.md.

std::optional<Step> FindFullHouse(const CandidateGrid &grid); // 1.0
std::optional<Step> FindHiddenSingleBox(const CandidateGrid &grid); // 1.2
// Columns first, then rows.
std::optional<Step> FindHiddenSingleLine(const CandidateGrid &grid); // 1.5
std::optional<Step> FindNakedSingle(const CandidateGrid &grid); // 2.3

// A box whose candidates of a digit lie in one line (pointing), or a line
// whose candidates lie in one box (claiming). The direct kinds are those
// whose eliminations leave a hidden single in a parallel box or line.
std::optional<Step> FindDirectPointing(const CandidateGrid &grid); // 1.7
std::optional<Step> FindDirectClaiming(const CandidateGrid &grid); // 1.9
std::optional<Step> FindPointing(const CandidateGrid &grid); // 2.6
std::optional<Step> FindClaiming(const CandidateGrid &grid); // 2.8

// Hidden pair and triple whose eliminations leave a hidden single in their
// own unit.
std::optional<Step> FindDirectHiddenPair(const CandidateGrid &grid); // 2.0
std::optional<Step> FindDirectHiddenTriple(const CandidateGrid &grid); // 2.5

std::optional<Step> FindNakedPair(const CandidateGrid &grid); // 3.0
std::optional<Step> FindHiddenPair(const CandidateGrid &grid); // 3.4
std::optional<Step> FindNakedTriple(const CandidateGrid &grid); // 3.6
std::optional<Step> FindHiddenTriple(const CandidateGrid &grid); // 4.0
std::optional<Step> FindNakedQuad(const CandidateGrid &grid); // 5.0
std::optional<Step> FindHiddenQuad(const CandidateGrid &grid); // 5.4

std::optional<Step> FindXWing(const CandidateGrid &grid); // 3.2
std::optional<Step> FindSwordfish(const CandidateGrid &grid); // 3.8
std::optional<Step> FindJellyfish(const CandidateGrid &grid); // 5.2

std::optional<Step> FindXYWing(const CandidateGrid &grid); // 4.2
std::optional<Step> FindXYZWing(const CandidateGrid &grid); // 4.4

// Single-digit patterns and the W-Wing, rated as the community's scale rates
// the chains they are: a forcing X-chain of four links (6.6) and a forcing
// chain through two bivalue cells (7.1).
std::optional<Step> FindSkyscraper(const CandidateGrid &grid); // 6.6
std::optional<Step> FindTwoStringKite(const CandidateGrid &grid); // 6.6
std::optional<Step> FindWWing(const CandidateGrid &grid); // 7.1
