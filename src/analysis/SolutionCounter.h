#pragma once

#include "analysis/Puzzle.h"

#include <cstdint>

// An exhaustive solver that counts the solutions of a puzzle (see Puzzle.h
// for its cells and values), up to a limit, and hands back the first solution
// it finds. Counting to 2 tells whether a puzzle is unique.
//
// A puzzle whose givens conflict (the same digit twice in a row, column or
// box) has no solution and is answered at once. A value above 9 counts as
// conflicting too, so every array of 81 bytes gets an answer.

// How many solutions a puzzle has, as far as a count to two tells.
enum class Uniqueness : std::uint8_t { None, Unique, Multiple };

// Counts solutions until limit (at least 1) are found and returns that count,
// which is below limit only when the puzzle has no more. When solution is
// given and a solution was found, it receives the first one.
int countSolutions(const Puzzle &puzzle, int limit, Puzzle *solution = nullptr);

// countSolutions with a limit of 2, named.
Uniqueness checkUniqueness(const Puzzle &puzzle, Puzzle *solution = nullptr);

// True when no two givens conflict and every value is 0..9.
bool givensAgree(const Puzzle &puzzle);

// A source of random numbers for randomSolution: it returns a value below
// bound (at least 1) each time it is called.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    virtual std::uint32_t below(std::uint32_t bound) = 0;
};

// A solution of puzzle chosen by a search that tries the digits of each
// guess in random order, so that an empty puzzle gives a random complete
// grid. False when the puzzle has no solution.
bool randomSolution(const Puzzle &puzzle, RandomSource &random, Puzzle &solution);
