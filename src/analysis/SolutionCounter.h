#pragma once

#include "puzzle/Puzzle.h"

#include <cstdint>
#include <optional>
#include <stop_token>

// An exhaustive solver that counts the solutions of a puzzle (see Puzzle.h
// for its cells and values), up to a limit, and hands back the first solution
// it finds. Counting to 2 tells whether a puzzle is unique.
//
// A puzzle whose givens conflict (the same digit twice in a row, column or
// box) has no solution and is answered at once. A value above 9 counts as
// conflicting too, so every array of 81 bytes gets an answer.
//
// Every grid is answered within milliseconds, also one without a solution
// whose contradiction only shows over several digits: a count that takes
// more guesses than any puzzle needs starts over under rules that see every
// unit whole (SolutionCounter.cpp tells how).

// How many solutions a puzzle has, as far as a count to two tells.
enum class Uniqueness : std::uint8_t { None, Unique, Multiple };

// Counts solutions until limit (at least 1) are found and returns that count,
// which is below limit only when the puzzle has no more. When solution is
// given and a solution was found, it receives the first one.
int countSolutions(const Puzzle &puzzle, int limit, Puzzle *solution = nullptr);

// countSolutions by the rules and guesses its second stage takes, from the
// start: the same count, some eight times slower on real puzzles. For the
// tests, since a count seldom gets to that stage.
int countSolutionsThoroughly(const Puzzle &puzzle, int limit, Puzzle *solution = nullptr);

// countSolutions with a limit of 2, named.
Uniqueness checkUniqueness(const Puzzle &puzzle, Puzzle *solution = nullptr);

// The same counts for a count that another thread may want to stop: once
// stop is requested, the count ends within a guess and gives nothing instead
// of a count, and solution may then hold a solution or be as it was.
std::optional<int> countSolutions(const Puzzle &puzzle, int limit, Puzzle *solution, std::stop_token stop);
std::optional<Uniqueness> checkUniqueness(const Puzzle &puzzle, Puzzle *solution, std::stop_token stop);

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
// grid. False when the puzzle has no solution. The search guesses as it
// always has, so the same random numbers give the same grid; only a grid
// that takes that search more guesses than any puzzle needs gets another
// one.
bool randomSolution(const Puzzle &puzzle, RandomSource &random, Puzzle &solution);
