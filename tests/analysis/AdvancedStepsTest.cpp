#include "BasicSteps.h"

#include "analysis/LinkGraph.h"
#include "analysis/LogicalSolver.h"
#include "analysis/StepText.h"
#include "analysis/TechniqueTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct NamedFinder
{
    const char *name;
    Finder find;
};

// The finders of the techniques from the uniqueness ones on, from the easiest
// to the hardest, as a solver tries them; the patterns that are short chains
// are left to the chains that they are.
const std::array<NamedFinder, 11> Finders = [] {
    const Technique techniques[] = {Technique::UniqueRectangleType1, Technique::BugPlusOne,
        Technique::SimpleColouring, Technique::XChain, Technique::XYChain,
        Technique::AlternatingInferenceChain, Technique::AlignedTripleExclusion,
        // From here on the forcing chains.
        Technique::NishioForcingChain, Technique::CellForcingChain, Technique::UnitForcingChain,
        Technique::DynamicForcingChain};
    std::array<NamedFinder, 11> finders{};
    for (std::size_t i = 0; i < finders.size(); ++i)
        finders[i] = {techniqueName(techniques[i]), techniqueRow(techniques[i]).finder};
    return finders;
}();

constexpr std::size_t FirstForcingChain = 7;

// The place in Finders of the finder of technique.
std::size_t finderOf(Technique technique)
{
    std::size_t i = 0;
    while (i < Finders.size() && Finders[i].find != techniqueRow(technique).finder)
        ++i;
    return i;
}

std::vector<Puzzle> loadPuzzles()
{
    const char *file = std::getenv("GRIDVANE_ANALYSIS_PUZZLES");
    std::ifstream in(file ? std::string(file) : std::string(GRIDVANE_ANALYSIS_TEST_DATA) + "/puzzles.txt");
    std::vector<Puzzle> puzzles;
    std::string line;
    while (std::getline(in, line)) {
        if (auto puzzle = parsePuzzleLine(line))
            puzzles.push_back(*puzzle);
    }
    return puzzles;
}

std::string describe(const CellDigit &candidate)
{
    std::string text = cellName(candidate.cell);
    text += '=';
    text += static_cast<char>('0' + candidate.digit);
    return text;
}

// A step of the grid is true of the solution and changes the grid.
void expectSound(
    const Step &step, const CandidateGrid &grid, const Puzzle &solution, const std::string &where)
{
    EXPECT_FALSE(step.placements.empty() && step.eliminations.empty()) << where;
    for (const CellDigit &placed : step.placements) {
        EXPECT_EQ(solution[placed.cell], placed.digit) << where << " places " << describe(placed);
        EXPECT_TRUE(grid.has(placed.cell, placed.digit)) << where;
    }
    for (const CellDigit &removed : step.eliminations) {
        EXPECT_NE(solution[removed.cell], removed.digit) << where << " removes " << describe(removed);
        EXPECT_TRUE(grid.has(removed.cell, removed.digit)) << where;
    }
}

// Every finder up to the chains, at every point where the basic steps stop,
// gives only true steps, and so does every forcing chain finder at every
// point where no chain applies; the easiest step is applied, until the grid
// is solved or nothing applies.
TEST(AdvancedSteps, EveryStepOnManyPuzzlesIsTrueOfTheSolution)
{
    const std::vector<Puzzle> puzzles = loadPuzzles();
    ASSERT_GE(puzzles.size(), 1000u);
    std::map<std::string, int> applied;
    int solved = 0;
    for (std::size_t p = 0; p < puzzles.size() && !HasFailure(); ++p) {
        const std::optional<Puzzle> solution = solveByBacktracking(puzzles[p]);
        ASSERT_TRUE(solution);
        CandidateGrid grid(puzzles[p]);
        for (;;) {
            applyBasicSteps(grid);
            if (grid.solved()) {
                ++solved;
                break;
            }
            std::optional<Step> first;
            for (std::size_t i = 0; i < Finders.size(); ++i) {
                const NamedFinder &finder = Finders[i];
                if (first && i >= FirstForcingChain)
                    break;
                std::optional<Step> step = findAnew(finder.find, grid);
                if (!step)
                    continue;
                expectSound(
                    *step, grid, *solution, std::string(finder.name) + " in " + puzzleLine(puzzles[p]));
                if (!first) {
                    first = std::move(step);
                    ++applied[finder.name];
                }
            }
            if (!first || HasFailure())
                break;
            apply(*first, grid);
        }
    }
    for (const auto &[name, count] : applied)
        std::printf("%-30s applied %d times\n", name.c_str(), count);
    std::printf("%d of %zu puzzles solved\n", solved, puzzles.size());
}

// The chain finder asked for a step below a rating gives the step it gives
// unasked when that rates below, else nothing, at every point where the basic
// steps stop; the bounds hug the step's own rating, where a search that
// stopped too early or too late would show.
TEST(AdvancedSteps, ChainsBelowARatingAreTheChainsFoundUnbounded)
{
    const std::array<Finder, 1> chainFinders{findChain};
    const std::vector<Puzzle> puzzles = loadPuzzles();
    int compared = 0;
    for (std::size_t p = 0; p < puzzles.size() && p < 300 && !HasFailure(); ++p) {
        CandidateGrid grid(puzzles[p]);
        for (;;) {
            applyBasicSteps(grid);
            std::optional<Step> first;
            for (const Finder find : chainFinders) {
                const std::optional<Step> unbounded = findAnew(find, grid);
                const int rating = unbounded ? unbounded->rating : 75;
                for (const int below : {rating - 2, rating - 1, rating, rating + 1, rating + 5}) {
                    const std::optional<Step> bounded = findAnew(find, grid, below);
                    const std::string where = puzzleLine(puzzles[p]) + " below " + std::to_string(below);
                    if (!unbounded || unbounded->rating >= below) {
                        EXPECT_FALSE(bounded) << where << ": " << describeStep(*bounded);
                        continue;
                    }
                    ASSERT_TRUE(bounded) << where;
                    EXPECT_EQ(describeStep(*bounded), describeStep(*unbounded)) << where;
                    EXPECT_EQ(bounded->rating, unbounded->rating) << where;
                    ++compared;
                }
                if (!first)
                    first = unbounded;
            }
            if (!first || grid.solved())
                break;
            apply(*first, grid);
        }
    }
    EXPECT_GT(compared, 0);
}

// The forcing chain finders keep in the run's context what they followed
// from one grid to the next, where the grid's changes cannot have changed it:
// along the logical solutions of puzzles that need them, each finder gives at
// every grid where they are asked the step it gives when it follows
// everything anew, in a context of its own.
TEST(AdvancedSteps, ForcingChainsKeptFromGridToGridAreThoseFollowedAnew)
{
    const std::vector<Puzzle> puzzles = loadPuzzles();
    int compared = 0;
    // Every fourth puzzle, to keep the test short: those still meet grids
    // where a search that kept too much would give another step.
    for (std::size_t p = 0; p < puzzles.size() && !HasFailure(); p += 4) {
        CandidateGrid grid(puzzles[p]);
        SearchContext run;
        for (const Step &step : solveLogically(puzzles[p]).steps) {
            for (std::size_t i = FirstForcingChain;
                 i < Finders.size() && step.technique >= Technique::NishioForcingChain; ++i) {
                const std::optional<Step> kept = Finders[i].find(grid, run);
                const std::optional<Step> anew = findAnew(Finders[i].find, grid);
                const std::string where = std::string(Finders[i].name) + " in " + puzzleLine(puzzles[p]);
                ASSERT_EQ(kept.has_value(), anew.has_value()) << where;
                if (!kept)
                    continue;
                EXPECT_EQ(kept->technique, anew->technique) << where;
                EXPECT_EQ(kept->rating, anew->rating) << where;
                EXPECT_EQ(describeStep(*kept), describeStep(*anew)) << where;
                EXPECT_EQ(kept->cells, anew->cells) << where;
                EXPECT_EQ(kept->digits, anew->digits) << where;
                ++compared;
            }
            apply(step, grid);
        }
    }
    EXPECT_GT(compared, 0);
}

// A grid of pencil marks: the puzzle line's values placed, then the listed
// candidates taken away ("r7c4<>3 r8c4<>6").
CandidateGrid pencilMarks(const char *line, const std::string &eliminations)
{
    CandidateGrid grid(*parsePuzzleLine(line));
    for (std::size_t at = eliminations.find('r'); at != std::string::npos;
         at = eliminations.find('r', at + 1))
        grid.eliminate(
            (eliminations[at + 1] - '1') * 9 + (eliminations[at + 3] - '1'), eliminations[at + 6] - '0');
    return grid;
}

// What a step does, sorted: "r2c8<>5 r7c7<>5", "r6c8=8".
std::string effect(const Step &step)
{
    std::vector<std::string> parts;
    for (const CellDigit &placed : step.placements)
        parts.push_back(cellName(placed.cell) + "=" + static_cast<char>('0' + placed.digit));
    for (const CellDigit &removed : step.eliminations)
        parts.push_back(cellName(removed.cell) + "<>" + static_cast<char>('0' + removed.digit));
    std::sort(parts.begin(), parts.end());
    std::string text;
    for (const std::string &part : parts)
        text += (text.empty() ? "" : " ") + part;
    return text;
}

struct Fixture
{
    const char *name;
    const char *line;
    const char *eliminations;
    // The technique of the step, and of the first finder of Finders that
    // gives one.
    Technique technique;
    const char *effect;
    int rating;
    const char *chain;
};

// Grids met on the way through generated and published puzzles, where no
// basic step applies and the finder is the first of Finders to find a step.
const Fixture Fixtures[] = {
    {"uniqueRectangleType1",
        "3..259817987.1..521527.8.69623981574.9.5726315714..2987...2.946....9.7232.9..7185",
        "r7c4<>3 r8c4<>6", Technique::UniqueRectangleType1, "r8c3<>4 r8c3<>8", 45, ""},
    {"uniqueRectangleType2",
        ".2...15.3.1.253...3.58.91242.3.97..1.9.13.7521.7.823.9..132.9.793....21...291.43.",
        "r1c1<>4 r1c3<>4 r1c8<>6 r1c8<>8 r2c1<>6 r2c1<>8 r2c3<>6 r2c3<>8 r2c8<>6 r2c8<>8 r4c2<>8 r7c1<>6 "
        "r7c1<>8 "
        "r7c2<>5 r8c3<>8 r8c4<>5 r8c6<>4 r8c6<>6 r8c9<>6 r9c1<>8 r9c2<>5",
        Technique::UniqueRectangleType2, "r9c1<>6 r9c2<>6", 45, ""},
    {"uniqueRectangleType3",
        "...4..7..4.....85..7....3.4518947623269...147.4.621589......46898456327162..84935", "",
        Technique::UniqueRectangleType3, "r2c5<>3", 46, ""},
    {"uniqueRectangleType4",
        "164..285.8325.4..95798...2495..2..4834...5...21.4.7....9325..8.785.49....21738...", "r4c7<>3",
        Technique::UniqueRectangleType4, "r7c7<>6 r9c7<>6", 45, ""},
    {"bugPlusOne", "593471826864325.1.127968.3.7896421536158372..4321596..971584362246713...358296..1", "",
        Technique::BugPlusOne, "r8c9<>5 r8c9<>8", 56, ""},
    // The third cell, r8c5, is an excluding cell of r7c5; r3c5 and r9c4 of
    // two candidates see all three.
    {"alignedTripleExclusion",
        ".18..47..73529..4..6.7....3..6..7.3937.9..4...9...3.7..234.59.7.576.9.24....72...",
        "r4c1<>1 r4c5<>5 r4c5<>8 r4c7<>8 r6c1<>1 r6c5<>5 r9c3<>1", Technique::AlignedTripleExclusion,
        "r8c5<>1 r8c5<>8", 75, ""},
    {"cellForcingChain", ".82937.6..4..8.3.9936541827..94............9..13.9...639.7..6.2674..9..8..1.6.97.",
        "r9c4<>2 r9c6<>2", Technique::CellForcingChain, "r9c6<>5", 83,
        "(2)r9c1-(2)r9c2=(5)r9c2-(5)r9c6; (5)r9c1-(5)r9c6; "
        "(8)r9c1-(8)r7c3=(8)r7c6-(4)r7c6=(4)r9c6-(5)r9c6"},
    {"unitForcingChain", "...1574...5.269.1..1.384...578.26..196..31..7.31.786..1..643....478951...8.712.94",
        "r2c7<>8 r3c1<>2 r5c7<>5 r6c4<>4 r7c8<>2 r7c8<>5 r8c1<>6", Technique::UnitForcingChain, "r1c8<>3", 84,
        "(8)r1c8-(3)r1c8; (8)r5c8-(5)r5c8=(5)r5c4-(4)r5c4=(4)r4c4-(4)r4c8=(3)r4c8-(3)r1c8; "
        "(8)r7c8-(7)r7c8=(7)r7c7-(7)r2c7=(3)r2c7-(3)r1c8"},
    {"nishioForcingChain",
        "75...4...6983.2.4..1.67.9.....7461.99.7521...14.839.5.37.....9......367...92.7...",
        "r4c3<>3 r7c5<>1 r7c5<>8 r7c9<>1 r8c5<>5 r8c5<>8 r8c9<>1 r9c5<>1", Technique::NishioForcingChain,
        "r3c9<>2", 78,
        "(2)r3c9-(2)r1c9[(2)r3c9-(2)r1c7][(2)r3c9-(2)r1c8]=(2)r1c3-(2)r6c3[(2)r3c9-(2)r6c9]=(2)r6c7; "
        "(2)r3c9-(2)r3c8=(2)r4c8-(2)r6c7"},
    {"dynamicForcingChain",
        "41...5.36..3.6..54....4392.7..31..45.546....3.3..54....4...63183.75.14626.143.579",
        "r2c2<>8 r2c4<>7 r3c2<>8 r4c2<>8 r4c3<>2 r4c3<>6 r4c7<>8 r5c5<>9 r5c7<>7 r5c7<>8 r6c1<>8 r6c4<>7 "
        "r6c7<>8",
        // The 9s of c6 lead to r5c1<>8 from each of their three cells, no
        // more complex than the contradiction that r6c3=8 meets, and the
        // scale takes a unit's chain before a contradiction.
        Technique::DynamicForcingChain, "r5c1<>8", 89,
        "(9)r2c6-(9)r1c5[(9)r2c6-(9)r1c4]=(9)r1c3-(9)r4c3=(8)r4c3-(8)r5c1; (9)r4c6-(8)r4c6=(8)r4c3-(8)r5c1; "
        "(9)r5c6-(9)r5c8=(8)r5c8-(8)r5c1"},
};

void PrintTo(const Fixture &c, std::ostream *os)
{
    *os << c.name;
}

class AdvancedStepFixture : public testing::TestWithParam<Fixture>
{ };

TEST_P(AdvancedStepFixture, needsItsTechniqueFirst)
{
    const Fixture &fixture = GetParam();
    CandidateGrid grid = pencilMarks(fixture.line, fixture.eliminations);
    const Puzzle before = grid.values();
    EXPECT_FALSE(applyBasicStep(grid));
    ASSERT_EQ(grid.values(), before);
    const std::size_t finder = finderOf(fixture.technique);
    ASSERT_LT(finder, Finders.size());
    for (std::size_t i = 0; i < finder; ++i)
        EXPECT_FALSE(findAnew(Finders[i].find, grid)) << Finders[i].name;
    const std::optional<Step> step = findAnew(Finders[finder].find, grid);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->technique, fixture.technique);
    EXPECT_EQ(effect(*step), fixture.effect);
    EXPECT_EQ(step->rating, fixture.rating);
    EXPECT_EQ(chainText(*step), fixture.chain);
    expectSound(*step, grid, *solveByBacktracking(*parsePuzzleLine(fixture.line)), "fixture");
}

INSTANTIATE_TEST_SUITE_P(Cases, AdvancedStepFixture, testing::ValuesIn(Fixtures),
    [](const testing::TestParamInfo<Fixture> &info) { return std::string(info.param.name); });

} // namespace
