#include "analysis/LogicalSolver.h"

#include "analysis/CandidateGrid.h"
#include "analysis/TechniqueTable.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

#ifndef N_
#define N_(text) text
#endif

namespace {

// One entry of the solver's list of finders, made from the technique table:
// the rows of one finder in a row are one entry, and a row without a finder
// none. The solver asks the entries in order and takes a step from the first
// group that has one (see TechniqueGroup).
struct FinderEntry
{
    Finder find = nullptr;
    TechniqueGroup group = TechniqueGroup::Basic;
    // Whether it belongs to the group of the entry before.
    bool sameGroup = false;
    bool needsUniqueness = false;
    // The lowest rating the finder gives: once its group has a step rated
    // this low, the finder cannot beat it and is not asked.
    int floor = 0;
    // The lowest rating its group gives, 0 for a basic one: with a ceiling
    // below it, the group and those after it are not asked.
    int groupFloor = 0;
};

constexpr int lowestRatingOf(const TechniqueRow &row)
{
    return row.loopRating > 0 ? std::min(row.rating, row.loopRating) : row.rating;
}

// The entries in order; only the first count are set. Made when the program
// starts rather than at compile time: comparing the addresses of functions
// is no constant expression to every compiler.
struct FinderList
{
    std::array<FinderEntry, TechniqueCount> entries{};
    std::size_t count = 0;

    const FinderEntry *begin() const { return entries.data(); }
    const FinderEntry *end() const { return entries.data() + count; }
};

const FinderList Finders = [] {
    FinderList list;
    auto &entries = list.entries;
    std::size_t count = 0;
    for (const TechniqueRow &row : TechniqueTable) {
        if (!row.finder)
            continue;
        if (count > 0 && row.finder == entries[count - 1].find) {
            FinderEntry &entry = entries[count - 1];
            entry.floor = std::min(entry.floor, lowestRatingOf(row));
            entry.needsUniqueness = entry.needsUniqueness || row.needsUniqueness;
            continue;
        }
        FinderEntry &entry = entries[count];
        entry.find = row.finder;
        entry.group = row.group;
        entry.sameGroup
            = count > 0 && row.group == entries[count - 1].group && row.group != TechniqueGroup::Basic;
        entry.needsUniqueness = row.needsUniqueness;
        entry.floor = lowestRatingOf(row);
        ++count;
    }
    // Each group's floor, the lowest of its finders'.
    for (std::size_t first = 0; first < count;) {
        std::size_t end = first + 1;
        int floor = entries[first].floor;
        for (; end < count && entries[end].sameGroup; ++end)
            floor = std::min(floor, entries[end].floor);
        for (std::size_t i = first; i < end; ++i)
            entries[i].groupFloor = entries[i].group == TechniqueGroup::Basic ? 0 : floor;
        first = end;
    }
    list.count = count;
    return list;
}();

// The easiest step, leaving out the groups whose every step is rated above
// ceiling.
std::optional<Step> nextStep(const CandidateGrid &grid, bool knownUnique, int ceiling, SearchContext &context)
{
    std::optional<Step> best;
    for (const FinderEntry &entry : Finders) {
        if ((best && !entry.sameGroup) || entry.groupFloor > ceiling)
            break;
        if ((entry.needsUniqueness && !knownUnique) || (best && best->rating <= entry.floor))
            continue;
        context.setRatedBelow(best ? best->rating : std::numeric_limits<int>::max());
        std::optional<Step> step = entry.find(grid, context);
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
LogicalSolution solveUpTo(CandidateGrid grid, bool knownUnique, int ceiling, bool &aboveCeiling)
{
    aboveCeiling = false;
    LogicalSolution solution;
    SearchContext context;
    for (;;) {
        // Sound steps never lead a puzzle that has a solution into a
        // contradiction, so only a puzzle not known to be unique is checked
        // at every step, and every puzzle once at the end.
        if ((!knownUnique && grid.contradictory()) || grid.solved())
            break;
        std::optional<Step> step = nextStep(grid, knownUnique, ceiling, context);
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
    return solveUpTo(CandidateGrid(puzzle), knownUnique, std::numeric_limits<int>::max(), aboveCeiling);
}

LogicalSolution solveLogically(const CandidateGrid &start, bool knownUnique)
{
    bool aboveCeiling = false;
    return solveUpTo(start, knownUnique, std::numeric_limits<int>::max(), aboveCeiling);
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
        rating.tenths = std::max(rating.tenths, TrialAndErrorRating);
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
    const LogicalSolution solution = solveUpTo(CandidateGrid(puzzle), true, ceilingTenths, aboveCeiling);
    if (aboveCeiling)
        return std::nullopt;
    return ratingOf(solution);
}
