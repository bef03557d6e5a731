#include "analysis/LogicalSolver.h"

#include "analysis/BasicFinders.h"
#include "analysis/CandidateGrid.h"
#include "analysis/Chains.h"
#include "analysis/Colouring.h"
#include "analysis/DynamicForcingChains.h"
#include "analysis/ForcingChains.h"
#include "analysis/Uniqueness.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

#ifndef N_
#define N_(text) text
#endif

namespace {

using Finder = std::optional<Step> (*)(const CandidateGrid &);
// A finder that looks only for steps rated below its second argument.
using BoundedFinder = std::optional<Step> (*)(const CandidateGrid &, int);
// A finder that skips what its memory knows holds nothing (see FinderMemory).
using RememberingFinder = std::optional<Step> (*)(const CandidateGrid &, FinderMemory &);
using BoundedRememberingFinder = std::optional<Step> (*)(const CandidateGrid &, int, FinderMemory &);

// One entry of the finder table. The solver asks the groups in order and
// takes a step from the first group that has one; within a group the step
// with the lowest rating wins (the first entry's on a tie). Most groups hold
// one finder; the chains share a group because their ratings depend on their
// length, so that a short chain of a harder kind can beat a long one of an
// easier kind.
struct FinderEntry
{
    Finder find;
    int group;
    // Sound only for a puzzle with exactly one solution.
    bool needsUniqueness;
    // The lowest rating the finder gives: once the group has a step rated
    // this low, the finder cannot beat it and is not asked.
    int floor = 0;
    // In place of find, for the costly searches: asked only for a step that
    // beats the group's best so far.
    BoundedFinder findBelow = nullptr;
    // In place of find, for those that can keep what they found nothing in
    // along the solution.
    RememberingFinder findRemembering = nullptr;
    // In place of find, both.
    BoundedRememberingFinder findBelowRemembering = nullptr;
};

// A puzzle that the dynamic forcing chains here cannot finish needs at least
// the dynamic forcing chains with nested steps of the community's scale, which
// start at 9.0.
constexpr int TrialAndErrorFloor = 90;

constexpr int ChainGroup = 100;
constexpr int NishioForcingChainGroup = 101;
constexpr int ForcingChainGroup = 102;
constexpr int DynamicForcingChainGroup = 103;

// The lowest rating a step of the group can have: chains start at 6.5 (the
// shortest loops), Nishio forcing chains at 7.5, forcing chains at 8.0,
// dynamic ones at 8.5; the groups before them at once.
constexpr int lowestRatingOf(int group)
{
    return group == DynamicForcingChainGroup ? 85
        : group == ForcingChainGroup         ? 80
        : group == NishioForcingChainGroup   ? 75
        : group == ChainGroup                ? 65
                                             : 0;
}

constexpr std::array Finders = {
    FinderEntry{findFullHouse, 1, false},
    FinderEntry{nullptr, 2, false, 0, nullptr, findHiddenSingleBox},
    FinderEntry{nullptr, 3, false, 0, nullptr, findHiddenSingleLine},
    FinderEntry{findDirectPointing, 4, false},
    // Direct claiming is not asked: where one applies, a single or a direct
    // pointing (the third box of the band pointing at the third line)
    // applies too, so it would never be the first step.
    FinderEntry{nullptr, 6, false, 0, nullptr, findDirectHiddenPair},
    FinderEntry{findNakedSingle, 7, false},
    FinderEntry{nullptr, 8, false, 0, nullptr, findDirectHiddenTriple},
    FinderEntry{findPointing, 9, false},
    FinderEntry{findClaiming, 10, false},
    FinderEntry{nullptr, 11, false, 0, nullptr, findNakedPair},
    FinderEntry{nullptr, 12, false, 0, nullptr, findXWing},
    FinderEntry{nullptr, 13, false, 0, nullptr, findHiddenPair},
    FinderEntry{nullptr, 14, false, 0, nullptr, findNakedTriple},
    FinderEntry{nullptr, 15, false, 0, nullptr, findSwordfish},
    FinderEntry{nullptr, 16, false, 0, nullptr, findHiddenTriple},
    FinderEntry{findXYWing, 17, false},
    FinderEntry{findXYZWing, 18, false},
    FinderEntry{findUniqueRectangle, 19, true},
    FinderEntry{nullptr, 20, false, 0, nullptr, findNakedQuad},
    FinderEntry{nullptr, 21, false, 0, nullptr, findJellyfish},
    FinderEntry{nullptr, 22, false, 0, nullptr, findHiddenQuad},
    FinderEntry{findBugPlusOne, 23, true},
    // The chains and the patterns that are short chains, rated by kind and
    // length from 6.5 on (loops of one digit or of bivalue cells).
    FinderEntry{nullptr, ChainGroup, false, 66, nullptr, findSkyscraper},
    FinderEntry{nullptr, ChainGroup, false, 66, nullptr, findTwoStringKite},
    FinderEntry{nullptr, ChainGroup, false, 66, nullptr, findSimpleColouring},
    FinderEntry{nullptr, ChainGroup, false, 65, nullptr, nullptr, findXChain},
    FinderEntry{nullptr, ChainGroup, false, 65, findXYChain},
    FinderEntry{findWWing, ChainGroup, false, 71},
    FinderEntry{nullptr, ChainGroup, false, 70, findAlternatingInferenceChain},
    // Forcing chains, the last resort: of one digit on a copy that each
    // assumption changes (7.5 and up), of all on the grid as it stands (8.0
    // and up), then of all on a changing copy (8.5 and up).
    FinderEntry{findNishioForcingChain, NishioForcingChainGroup, false, 75},
    FinderEntry{findCellForcingChain, ForcingChainGroup, false, 80},
    FinderEntry{findUnitForcingChain, ForcingChainGroup, false, 80},
    FinderEntry{findDynamicForcingChain, DynamicForcingChainGroup, false, 85},
};

using FinderMemories = std::array<FinderMemory, Finders.size()>;

// The easiest step, leaving out the groups whose every step is rated above
// ceiling; memories[i] is the memory of Finders[i] on this grid.
std::optional<Step> nextStep(
    const CandidateGrid &grid, bool knownUnique, int ceiling, FinderMemories &memories)
{
    std::optional<Step> best;
    for (std::size_t i = 0; i < Finders.size(); ++i) {
        const FinderEntry &entry = Finders[i];
        if ((best && entry.group != Finders[i - 1].group) || lowestRatingOf(entry.group) > ceiling)
            break;
        if ((entry.needsUniqueness && !knownUnique) || (best && best->rating <= entry.floor))
            continue;
        const int ratedBelow = best ? best->rating : std::numeric_limits<int>::max();
        std::optional<Step> step = entry.findBelowRemembering
            ? entry.findBelowRemembering(grid, ratedBelow, memories[i])
            : entry.findRemembering ? entry.findRemembering(grid, memories[i])
            : entry.findBelow       ? entry.findBelow(grid, ratedBelow)
                                    : entry.find(grid);
        if (step && (!best || step->rating < best->rating))
            best = std::move(step);
    }
    return best;
}

void apply(CandidateGrid &grid, const Step &step)
{
    for (const CellDigit &elimination : step.eliminations)
        grid.eliminate(elimination.cell, elimination.digit);
    for (const CellDigit &placement : step.placements)
        grid.place(placement.cell, placement.digit);
}

} // namespace

Level levelOfRating(int tenths)
{
    if (tenths <= 15)
        return Level::Easy;
    if (tenths <= 25)
        return Level::Medium;
    if (tenths <= 44)
        return Level::Hard;
    if (tenths <= 64)
        return Level::Expert;
    return Level::Extreme;
}

const char *levelName(Level level)
{
    switch (level) {
    case Level::Easy:
        return N_("easy");
    case Level::Medium:
        return N_("medium");
    case Level::Hard:
        return N_("hard");
    case Level::Expert:
        return N_("expert");
    case Level::Extreme:
        return N_("extreme");
    }
    return "";
}

namespace {

// solveLogically, ended early (with aboveCeiling set) by the first step rated
// above ceiling or by needing one.
LogicalSolution solveUpTo(const Puzzle &puzzle, bool knownUnique, int ceiling, bool &aboveCeiling)
{
    aboveCeiling = false;
    LogicalSolution solution;
    CandidateGrid grid(puzzle);
    FinderMemories memories{};
    for (;;) {
        // Sound steps never lead a puzzle that has a solution into a
        // contradiction, so only a puzzle not known to be unique is checked
        // at every step, and every puzzle once at the end.
        if ((!knownUnique && grid.contradictory()) || grid.solved())
            break;
        std::optional<Step> step = nextStep(grid, knownUnique, ceiling, memories);
        if (!step || step->rating > ceiling) {
            aboveCeiling = ceiling < std::numeric_limits<int>::max();
            break;
        }
        apply(grid, *step);
        solution.steps.push_back(std::move(*step));
    }
    solution.contradiction = grid.contradictory();
    solution.solved = !solution.contradiction && grid.solved();
    solution.values = grid.values();
    return solution;
}

} // namespace

LogicalSolution solveLogically(const Puzzle &puzzle, bool knownUnique)
{
    bool aboveCeiling = false;
    return solveUpTo(puzzle, knownUnique, std::numeric_limits<int>::max(), aboveCeiling);
}

Rating ratingOf(const LogicalSolution &solution)
{
    Rating rating;
    for (const Step &step : solution.steps) {
        if (step.rating > rating.tenths) {
            rating.tenths = step.rating;
            rating.hardest = step.technique;
        }
    }
    rating.stepCount = static_cast<int>(solution.steps.size());
    rating.needsTrialAndError = !solution.solved;
    if (rating.needsTrialAndError)
        rating.tenths = std::max(rating.tenths, TrialAndErrorFloor);
    rating.level = levelOfRating(rating.tenths);
    return rating;
}

Rating ratePuzzle(const Puzzle &puzzle)
{
    return ratingOf(solveLogically(puzzle, true));
}

std::optional<Rating> ratePuzzleUpTo(const Puzzle &puzzle, int ceilingTenths)
{
    bool aboveCeiling = false;
    const LogicalSolution solution = solveUpTo(puzzle, true, ceilingTenths, aboveCeiling);
    if (aboveCeiling)
        return std::nullopt;
    return ratingOf(solution);
}
