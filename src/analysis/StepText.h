#pragma once

#include "analysis/Hint.h"
#include "analysis/Step.h"

#include <string>

// Every text of the analysis library's results, made from their structure:
// steps in the notation players use, cells r3c7, units r3, c7 and
// b3 (boxes 1..9 left to right, then top to bottom), r3c7=5 for a placement,
// r2c5<>4 for an elimination. English texts are marked for the catalogs and
// pass through translate when one is given.

using TranslateFunction = const char *(*)(const char *);

std::string cellName(int cell);
std::string unitName(int unit);
// A rating in tenths with one decimal: 72 gives "7.2".
std::string ratingText(int tenths);

// A step's chain in Eureka notation: an alternating chain as
// "(4)r2c5=r2c8-(4)r7c8=r7c1" or "(8=3)r7c1-(3=4)r1c1-(4)r9c1=r9c2", a loop
// with its first candidate again at the end, a forcing chain's branches
// with "; " between them, each candidate after its first with '=' where it
// is true and '-' where it is false. Before a candidate of a forcing chain
// that rests on more than the one before it, each way to another candidate
// it rests on stands in brackets, from the candidate shown before that it
// starts at: "(5)r7c9[(9)r4c4=(9)r7c4-(9)r7c9]=(6)r7c9". Empty for a step
// without a chain.
std::string chainText(const Step &step);

// What a step rests on, without what it does: "4 in b1, r2", or for a
// chain the chain; empty for a naked single, which rests on no pattern.
std::string describeBasis(const Step &step, TranslateFunction translate = nullptr);

// What a step rests on and what it does, e.g. "4 in b1, r2 => r2c5<>4,
// r2c7<>4" or, for a chain, "(4)r2c5=r2c8-(4)r7c8=r7c1 => r7c5<>4".
std::string describeStep(const Step &step, TranslateFunction translate = nullptr);

// One line of an explanation: "12. X-Wing (3.2): 4 in c2, c8 => r3c4<>4".
std::string explainLine(int number, const Step &step, TranslateFunction translate = nullptr);

// The hint in one sentence, e.g. "After Pointing (4 in b1, r3): Hidden
// Single in a row: 5 in r3 => r3c7=5", with its texts passed through
// translate when one is given.
std::string hintText(const Hint &hint, TranslateFunction translate = nullptr);

// The hint with its conclusion first, for a line that may be cut at its
// end: "r8c2=7 by Hidden Single in a row (7 in r8), after Pointing (7 in
// b4, c1)". Hints that place no digit read as in hintText.
std::string hintHeadline(const Hint &hint, TranslateFunction translate = nullptr);

// What the clash is: "7 twice in r1".
std::string clashText(const Clash &clash, TranslateFunction translate = nullptr);
