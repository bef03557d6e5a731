#pragma once

#include "analysis/CandidateGrid.h"
#include "analysis/SearchContext.h"
#include "analysis/Step.h"

#include <optional>

// The chains of the scale: forcing chains, whose start assumed true makes it
// false (an elimination) or assumed false makes it true (a placement), and
// bidirectional cycles, continuous loops whose true and false candidates
// both see a candidate outside the loop, which is then false. Three kinds,
// tried in turn: of one digit, strong links in units (X-chains); of bivalue
// cells, strong links in cells (XY-chains, their loops only); and of both
// links (alternating inference chains).
//
// Complexity: the candidates of the chain, the start counted in both its
// states (twice for a forcing chain, once for a loop). Rating: 6.5 for a loop
// of one digit or of bivalue cells, 6.6 for a forcing chain of one digit,
// 7.0 for both links, plus chainLengthTenths(complexity - 2). Of all chains
// and loops the lowest rated is given, then the least complex, then in the
// order of the kinds, then the first found (start by start in reading order,
// a start's loops first); the patterns among them that have names of their
// own (Skyscraper, 2-String Kite, Simple Colouring, W-Wing, XY-Chain) are
// given under those names. Only a step rated below the context's bound.
std::optional<Step> findChain(const CandidateGrid &grid, SearchContext &context);
