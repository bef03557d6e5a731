#pragma once

#include "analysis/CandidateGrid.h"
#include "analysis/SearchContext.h"
#include "analysis/Step.h"

#include <optional>

// Simple colouring of one digit: the cells joined by conjugate pairs (the only
// two places of the digit in a unit) take two colours in turn, and one colour
// is the true one. A colour trap removes the digit from a cell that sees both
// colours; a colour wrap removes a colour that sees itself.
//
// Both are X-chains: the trap the chain between the two cells it sees, the
// wrap the chain from one of the two cells back to the other. Each is rated
// as that chain, the technique's rating plus chainLengthTenths of its length
// (the candidates of the chain for a trap, the links between the two cells
// for a wrap), and the step takes what its shortest chain takes. The digits
// that gave nothing are passed over while they stay the same.
std::optional<Step> findSimpleColouring(const CandidateGrid &grid, SearchContext &context);
