#pragma once

#include "analysis/Step.h"
#include "puzzle/Puzzle.h"

#include <optional>
#include <vector>

// The level of a puzzle by its rating: easy up to 1.5, medium up to 2.5,
// hard up to 4.4, expert up to 6.4, extreme from 6.5 on.
enum class Level : std::uint8_t { Easy, Medium, Hard, Expert, Extreme };

Level levelOfRating(int tenths);
// "easy", "medium", "hard", "expert" or "extreme", marked for the catalogs.
const char *levelName(Level level);

class CandidateGrid;

// How a person would solve a puzzle: every step in order, and whether the
// techniques finished it.
struct LogicalSolution
{
    std::vector<Step> steps;
    // The values at the end: the solution when solved, else the values so
    // far.
    Puzzle values{};
    bool solved = false;
    // True when the givens already conflict, or the steps ran into a cell or
    // unit that nothing fits (a puzzle without a solution).
    bool contradiction = false;
};

// Solves by logic alone, applying at each step the easiest step on the
// community's scale. The uniqueness techniques are used only when
// knownUnique: they are sound only for a puzzle with exactly one solution.
LogicalSolution solveLogically(const Puzzle &puzzle, bool knownUnique = true);
// The same from a grid a player has worked on: the steps use and change only
// the candidates it holds.
LogicalSolution solveLogically(const CandidateGrid &start, bool knownUnique = true);

// The difficulty of a puzzle: the rating of the hardest step its logical
// solution needs.
struct Rating
{
    // In tenths: 72 is a rating of 7.2. 0 for a puzzle that its givens solve.
    int tenths = 0;
    Level level = Level::Easy;
    // The technique of the hardest step (the first of them when several
    // share its rating).
    Technique hardest = Technique::FullHouse;
    // No technique finished the puzzle: tenths is then the hardest step up to
    // that point, but at least TrialAndErrorRating (see Technique.h).
    bool needsTrialAndError = false;
    int stepCount = 0;
};

Rating ratingOf(const LogicalSolution &solution);

// Rates a puzzle known to have exactly one solution.
Rating ratePuzzle(const Puzzle &puzzle);

// ratePuzzle for a search that keeps only ratings up to ceilingTenths: gives
// nothing as soon as the puzzle needs a harder step, and does not look for
// the kinds of step that are all harder.
std::optional<Rating> ratePuzzleUpTo(const Puzzle &puzzle, int ceilingTenths);
