#pragma once

#include "analysis/CandidateGrid.h"
#include "analysis/FinderMemory.h"
#include "analysis/Step.h"

#include <optional>

// Alternating inference chains: candidates joined by strong and weak links in
// turn, starting and ending with a strong link, so that one of the two ends is
// true. Each finder gives the shortest chain of its kind that eliminates a
// candidate seeing both ends, or that places a candidate at both ends, and
// writes it in Eureka notation.
//
// Rating, in tenths: the base of the kind plus chainLengthTenths of the number
// of candidates in the chain (without the one a placement starts and ends on).
// A chain of one digit is rated 6.6 and more (4 candidates, a turbot fish: 6.6);
// a chain that changes digits is rated 7.0 and more, whether it changes them
// only in bivalue cells (an XY-chain) or anywhere.
//
// With ratedBelow, a finder looks only for a step rated below it and gives
// nothing where its step would rate that or higher (else the same step): the
// solver, holding a step already, needs none that cannot beat it.

// One digit, strong links in units only.
std::optional<Step> findXChain(const CandidateGrid &grid);
std::optional<Step> findXChain(const CandidateGrid &grid, int ratedBelow);
// The same, skipping the digits that memory knows hold nothing shorter.
std::optional<Step> findXChain(const CandidateGrid &grid, int ratedBelow, FinderMemory &memory);
// Strong links in bivalue cells only, weak links between cells of one digit.
std::optional<Step> findXYChain(const CandidateGrid &grid);
std::optional<Step> findXYChain(const CandidateGrid &grid, int ratedBelow);
// All strong and weak links.
std::optional<Step> findAlternatingInferenceChain(const CandidateGrid &grid);
std::optional<Step> findAlternatingInferenceChain(const CandidateGrid &grid, int ratedBelow);
