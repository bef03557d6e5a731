#pragma once

#include "analysis/Step.h"

#include <string>

// Texts of steps in the notation players use: cells r3c7, units r3, c7 and
// b3 (boxes 1..9 left to right, then top to bottom), r3c7=5 for a placement,
// r2c5<>4 for an elimination. English texts are marked for the catalogs and
// pass through translate when one is given.

using TranslateFunction = const char *(*)(const char *);

std::string cellName(int cell);
std::string unitName(int unit);
// A rating in tenths with one decimal: 72 gives "7.2".
std::string ratingText(int tenths);

// What a step rests on, without what it does: "4 in b1, r2", or for a
// chain the chain; empty for a naked single, which rests on no pattern.
std::string describeBasis(const Step &step, TranslateFunction translate = nullptr);

// What a step rests on and what it does, e.g. "4 in b1, r2 => r2c5<>4,
// r2c7<>4" or, for a chain, "(4)r2c5=r2c8-(4)r7c8=r7c1 => r7c5<>4".
std::string describeStep(const Step &step, TranslateFunction translate = nullptr);

// One line of an explanation: "12. X-Wing (3.2): 4 in c2, c8 => r3c4<>4".
std::string explainLine(int number, const Step &step, TranslateFunction translate = nullptr);
