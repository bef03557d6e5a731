#pragma once

#include "analysis/CandidateGrid.h"
#include "analysis/SearchContext.h"
#include "analysis/Step.h"

#include <optional>

// Alternating inference chains: candidates joined by strong and weak links in
// turn, starting and ending with a strong link, so that one of the two ends is
// true. Each finder gives the shortest chain of its kind that eliminates a
// candidate seeing both ends, or that places a candidate at both ends, with
// the chain's candidates in the step; of those, only one rated below the
// context's bound.
//
// Rating, in tenths: the technique's rating plus chainLengthTenths of the
// number of candidates in the chain (without the one a placement starts and
// ends on); a continuous loop the technique's loop rating plus that of its
// candidates less two.

// One digit, strong links in units only. Keeps in the context, for each
// digit, up to which length it holds no chain and no loop while the digit
// stays the same.
std::optional<Step> findXChain(const CandidateGrid &grid, SearchContext &context);
// Strong links in bivalue cells only, weak links between cells of one digit.
std::optional<Step> findXYChain(const CandidateGrid &grid, SearchContext &context);
// All strong and weak links.
std::optional<Step> findAlternatingInferenceChain(const CandidateGrid &grid, SearchContext &context);
