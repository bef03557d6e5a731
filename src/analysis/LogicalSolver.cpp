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

// A finder as the solver asks it: for a step rated below ratedBelow, the best
// of its group so far, with the finder's memory along the solution (see
// FinderMemory) and the run's search context. The costly searches use the
// bound to search less, the finders that keep what they found nothing in use
// the memory, the forcing chains the context; the others take what they need
// through an adapter below.
using Finder
    = std::optional<Step> (*)(const CandidateGrid &, int ratedBelow, FinderMemory &, SearchContext &);

template <std::optional<Step> (*find)(const CandidateGrid &)>
constexpr Finder plain
    = [](const CandidateGrid &grid, int, FinderMemory &, SearchContext &) { return find(grid); };

template <std::optional<Step> (*find)(const CandidateGrid &, int)>
constexpr Finder bounded = [](const CandidateGrid &grid, int ratedBelow, FinderMemory &, SearchContext &) {
    return find(grid, ratedBelow);
};

template <std::optional<Step> (*find)(const CandidateGrid &, FinderMemory &)>
constexpr Finder remembering =
    [](const CandidateGrid &grid, int, FinderMemory &memory, SearchContext &) { return find(grid, memory); };

template <std::optional<Step> (*find)(const CandidateGrid &, int, FinderMemory &)>
constexpr Finder boundedRemembering = [](const CandidateGrid &grid, int ratedBelow, FinderMemory &memory,
                                          SearchContext &) { return find(grid, ratedBelow, memory); };

template <std::optional<Step> (*find)(const CandidateGrid &, SearchContext &)>
constexpr Finder searching = [](const CandidateGrid &grid, int, FinderMemory &, SearchContext &context) {
    return find(grid, context);
};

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
    FinderEntry{plain<findFullHouse>, 1, false},
    FinderEntry{remembering<findHiddenSingleBox>, 2, false},
    FinderEntry{remembering<findHiddenSingleLine>, 3, false},
    FinderEntry{plain<findDirectPointing>, 4, false},
    // Direct claiming is not asked: where one applies, a single or a direct
    // pointing (the third box of the band pointing at the third line)
    // applies too, so it would never be the first step.
    FinderEntry{remembering<findDirectHiddenPair>, 6, false},
    FinderEntry{plain<findNakedSingle>, 7, false},
    FinderEntry{remembering<findDirectHiddenTriple>, 8, false},
    FinderEntry{plain<findPointing>, 9, false},
    FinderEntry{plain<findClaiming>, 10, false},
    FinderEntry{remembering<findNakedPair>, 11, false},
    FinderEntry{remembering<findXWing>, 12, false},
    FinderEntry{remembering<findHiddenPair>, 13, false},
    FinderEntry{remembering<findNakedTriple>, 14, false},
    FinderEntry{remembering<findSwordfish>, 15, false},
    FinderEntry{remembering<findHiddenTriple>, 16, false},
    FinderEntry{plain<findXYWing>, 17, false},
    FinderEntry{plain<findXYZWing>, 18, false},
    FinderEntry{plain<findUniqueRectangle>, 19, true},
    FinderEntry{remembering<findNakedQuad>, 20, false},
    FinderEntry{remembering<findJellyfish>, 21, false},
    FinderEntry{remembering<findHiddenQuad>, 22, false},
    FinderEntry{plain<findBugPlusOne>, 23, true},
    // The chains and the patterns that are short chains, rated by kind and
    // length from 6.5 on (loops of one digit or of bivalue cells).
    FinderEntry{remembering<findSkyscraper>, ChainGroup, false, 66},
    FinderEntry{remembering<findTwoStringKite>, ChainGroup, false, 66},
    FinderEntry{remembering<findSimpleColouring>, ChainGroup, false, 66},
    FinderEntry{boundedRemembering<findXChain>, ChainGroup, false, 65},
    FinderEntry{bounded<findXYChain>, ChainGroup, false, 65},
    FinderEntry{plain<findWWing>, ChainGroup, false, 71},
    FinderEntry{bounded<findAlternatingInferenceChain>, ChainGroup, false, 70},
    // Forcing chains, the last resort: of one digit on a copy that each
    // assumption changes (7.5 and up), of all on the grid as it stands (8.0
    // and up), then of all on a changing copy (8.5 and up).
    FinderEntry{searching<findNishioForcingChain>, NishioForcingChainGroup, false, 75},
    FinderEntry{searching<findCellForcingChain>, ForcingChainGroup, false, 80},
    FinderEntry{searching<findUnitForcingChain>, ForcingChainGroup, false, 80},
    FinderEntry{searching<findDynamicForcingChain>, DynamicForcingChainGroup, false, 85},
};

using FinderMemories = std::array<FinderMemory, Finders.size()>;

// The easiest step, leaving out the groups whose every step is rated above
// ceiling; memories[i] is the memory of Finders[i] on this grid.
std::optional<Step> nextStep(const CandidateGrid &grid, bool knownUnique, int ceiling,
    FinderMemories &memories, SearchContext &context)
{
    std::optional<Step> best;
    for (std::size_t i = 0; i < Finders.size(); ++i) {
        const FinderEntry &entry = Finders[i];
        if ((best && entry.group != Finders[i - 1].group) || lowestRatingOf(entry.group) > ceiling)
            break;
        if ((entry.needsUniqueness && !knownUnique) || (best && best->rating <= entry.floor))
            continue;
        std::optional<Step> step
            = entry.find(grid, best ? best->rating : std::numeric_limits<int>::max(), memories[i], context);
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
    SearchContext context;
    for (;;) {
        // Sound steps never lead a puzzle that has a solution into a
        // contradiction, so only a puzzle not known to be unique is checked
        // at every step, and every puzzle once at the end.
        if ((!knownUnique && grid.contradictory()) || grid.solved())
            break;
        std::optional<Step> step = nextStep(grid, knownUnique, ceiling, memories, context);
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
