// The solution counter against a plain backtracking count on puzzles with
// few givens, where any slip of its rules shows as a wrong count, on grids
// whose contradiction its quick rules cannot see, and on the cases that end
// before any search. Both stages of the count are checked: the whole count,
// and its thorough stage alone, which a real count seldom reaches.
//
// Some cases had the counter search for hours; CMake gives these tests a
// time limit, so that a count that hangs again fails.
#include "analysis/SolutionCounter.h"

#include "analysis/Geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <set>
#include <thread>

namespace {

bool allowed(const Puzzle &grid, int cell, int digit)
{
    for (int other = 0; other < 81; ++other) {
        if (grid[other] == digit && seesEachOther(cell, other))
            return false;
    }
    return true;
}

// Counts by trying every digit in an empty cell with the fewest allowed
// digits, up to limit.
int referenceCount(Puzzle &grid, int limit)
{
    int cell = -1;
    int fewest = 10;
    for (int empty = 0; empty < 81; ++empty) {
        if (grid[empty] != 0)
            continue;
        int choices = 0;
        for (int digit = 1; digit <= 9; ++digit)
            choices += allowed(grid, empty, digit);
        if (choices < fewest) {
            cell = empty;
            fewest = choices;
        }
    }
    if (cell < 0)
        return 1;
    int count = 0;
    for (int digit = 1; digit <= 9 && count < limit; ++digit) {
        if (allowed(grid, cell, digit)) {
            grid[cell] = static_cast<std::uint8_t>(digit);
            count += referenceCount(grid, limit - count);
            grid[cell] = 0;
        }
    }
    return count;
}

bool isSolutionOf(const Puzzle &solution, const Puzzle &puzzle)
{
    for (int cell = 0; cell < 81; ++cell) {
        if (solution[cell] < 1 || solution[cell] > 9 || (puzzle[cell] != 0 && puzzle[cell] != solution[cell]))
            return false;
    }
    for (int unit = 0; unit < 27; ++unit) {
        DigitMask seen = 0;
        for (const int cell : geometry().unitCells[unit])
            seen = static_cast<DigitMask>(seen | maskOf(solution[cell]));
        if (seen != AllDigitsMask)
            return false;
    }
    return true;
}

Puzzle line(const char *text)
{
    return parsePuzzleLine(text).value();
}

class MersenneSource final : public RandomSource
{
public:
    explicit MersenneSource(std::uint32_t seed) : m_engine(seed) { }
    std::uint32_t below(std::uint32_t bound) override
    {
        return std::uniform_int_distribution<std::uint32_t>(0, bound - 1)(m_engine);
    }

private:
    std::mt19937 m_engine;
};

const char *const Seventeen
    = "..............1..2..3....4.....3......564.....7....1.8...4...5..8.......12.9.....";
const char *const SeventeenSolution
    = "961274583748351692253896741892137465315648927476529138637412859589763214124985376";
const char *const EmptyGrid
    = ".................................................................................";

// The whole count and its thorough stage alone.
using Count = int (*)(const Puzzle &, int, Puzzle *);
const Count Counts[] = {countSolutions, countSolutionsThoroughly};

struct CountCase
{
    const char *name;
    const char *puzzle;
    int limit;
    int expected;
};

// The grids without a solution below are near-empty, and in each three
// digits have two cells left in a row or column segment: two boxes of the
// band (or stack) hold them in the other two lines, and a given takes the
// segment's third cell. The quick rules see one digit at a time and miss it;
// the counter that had only those rules searched the rest of the grid for
// hours.
const CountCase CountCases[] = {
    {"seventeenGivens", Seventeen, 2, 1},
    {"solvedGrid", SeventeenSolution, 5, 1},
    // Two 5s in the top row.
    {"conflictingGivens", "55...............................................................................",
        2, 0},
    // Row 1 holds 1 to 8 and column 9 a 9: its last cell has no candidate.
    {"deadCell", "12345678.........9...............................................................", 2, 0},
    // The first puzzle of the benchmark with several solutions.
    {"severalSolutions", "8.........95.......76.........426798...571243...893165......916....3.487....1.532",
        2, 2},
    {"emptyGridStopsAtTheLimit", EmptyGrid, 7, 7},
    {"threeDigitsTwoCellsInRowFour",
        "...................................4268.........268..............................", 2, 0},
    {"threeDigitsTwoCellsInRowFourAmongOtherGivens",
        "58.................................4268........4268............................42", 2, 0},
    {"threeDigitsTwoCellsInRowSix",
        "..............1...............4268........4268...................................", 2, 0},
    {"threeDigitsTwoCellsInRowSeven",
        ".6..........8................................................4..19..6.....619....", 2, 0},
    {"threeDigitsTwoCellsInRowSevenStraysInTheMiddle",
        "............................6..........8.....................4..19..6.....619....", 2, 0},
    {"threeDigitsTwoCellsInRowEight",
        "......................................................97...5..........6...597....", 2, 0},
    {"threeDigitsTwoCellsInRowOne",
        "........4268.........268.........................................................", 2, 0},
    {"threeDigitsTwoCellsInRowThree",
        "...4268........4268......................1.......................................", 2, 0},
    {"threeDigitsTwoCellsInColumnFour",
        "....2........6........8.........2........6........8........................4.....", 2, 0},
    {"threeDigitsTwoCellsInColumnSix",
        ".....8........................4........2......1.6........84........2........6....", 2, 0},
    {"threeDigitsTwoCellsInColumnSeven",
        ".......2........6........8.........2........6........8........................4..", 2, 0},
    {"threeDigitsTwoCellsInColumnSevenAmongOtherGivens",
        "5......2.8......6........84........2........6........8..............4........24..", 2, 0},
};

class SolutionCounterTest : public ::testing::TestWithParam<CountCase>
{ };

TEST_P(SolutionCounterTest, countsUpToTheLimit)
{
    const CountCase &c = GetParam();
    const Puzzle puzzle = line(c.puzzle);
    for (const Count count : Counts) {
        Puzzle solution{};
        EXPECT_EQ(count(puzzle, c.limit, &solution), c.expected);
        if (c.expected > 0) {
            EXPECT_TRUE(isSolutionOf(solution, puzzle));
        }
    }
    const Uniqueness expected = c.expected == 0 ? Uniqueness::None
        : c.expected == 1                       ? Uniqueness::Unique
                                                : Uniqueness::Multiple;
    EXPECT_EQ(checkUniqueness(puzzle), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SolutionCounterTest, ::testing::ValuesIn(CountCases),
    [](const ::testing::TestParamInfo<CountCase> &info) { return std::string(info.param.name); });

TEST(SolutionCounter, handsBackTheSolution)
{
    Puzzle solution{};
    EXPECT_EQ(checkUniqueness(line(Seventeen), &solution), Uniqueness::Unique);
    EXPECT_EQ(puzzleLine(solution), SeventeenSolution);
}

TEST(SolutionCounter, valuesAboveNineCountAsConflict)
{
    Puzzle puzzle = line(Seventeen);
    puzzle[0] = 10;
    EXPECT_FALSE(givensAgree(puzzle));
    EXPECT_EQ(countSolutions(puzzle, 2), 0);
}

// Puzzles cut from random grids down to 22 to 40 givens, and some with a
// wrong given added, counted to three both ways.
TEST(SolutionCounter, agreesWithPlainBacktracking)
{
    MersenneSource random(12);
    std::mt19937 cut(34);
    std::array<int, 4> seen{};
    for (int round = 0; round < 300; ++round) {
        Puzzle grid{};
        ASSERT_TRUE(randomSolution(Puzzle{}, random, grid));
        ASSERT_TRUE(isSolutionOf(grid, Puzzle{}));
        Puzzle puzzle = grid;
        const int givens = 22 + round % 19;
        std::array<int, 81> order{};
        for (int i = 0; i < 81; ++i)
            order[i] = i;
        std::shuffle(order.begin(), order.end(), cut);
        for (int i = givens; i < 81; ++i)
            puzzle[order[i]] = 0;
        if (round % 5 == 0) {
            // A digit the solution does not hold there, allowed by the givens.
            const int cell = order[givens];
            for (int digit = 1; digit <= 9; ++digit) {
                if (digit != grid[cell] && allowed(puzzle, cell, digit)) {
                    puzzle[cell] = static_cast<std::uint8_t>(digit);
                    break;
                }
            }
        }
        Puzzle copy = puzzle;
        const int expected = referenceCount(copy, 3);
        for (const Count count : Counts) {
            Puzzle solution{};
            ASSERT_EQ(count(puzzle, 3, &solution), expected) << puzzleLine(puzzle);
            if (expected > 0) {
                EXPECT_TRUE(isSolutionOf(solution, puzzle)) << puzzleLine(puzzle);
            }
        }
        ++seen[static_cast<std::size_t>(expected)];
    }
    // The cases cover every answer.
    for (const int count : seen)
        EXPECT_GT(count, 0);
}

// A near-empty grid in which some digits of a unit are kept out of all but
// fewer of its cells than there are digits, by givens in the other units of
// the cells left out: a contradiction in one unit over several digits, of
// the kind the quick rules miss. A few other givens around it; none conflict.
std::optional<Puzzle> plantedContradiction(std::mt19937 &random)
{
    const auto below
        = [&random](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random); };
    Puzzle grid{};
    const auto &unit = geometry().unitCells[static_cast<std::size_t>(below(27))];
    std::array<int, 9> digits{1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::shuffle(digits.begin(), digits.end(), random);
    std::array<int, 9> order{0, 1, 2, 3, 4, 5, 6, 7, 8};
    std::shuffle(order.begin(), order.end(), random);
    // The first `kept` digits keep only the first kept - 1 cells of order.
    const int kept = 2 + below(5);
    for (int i = kept - 1; i < 9; ++i) {
        const int cell = unit[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])];
        for (int k = 0; k < kept; ++k) {
            const int digit = digits[static_cast<std::size_t>(k)];
            if (!allowed(grid, cell, digit))
                continue;
            std::vector<int> blockers;
            for (const int peer : geometry().peers[static_cast<std::size_t>(cell)]) {
                if (std::find(unit.begin(), unit.end(), peer) == unit.end() && grid[peer] == 0
                    && allowed(grid, peer, digit))
                    blockers.push_back(peer);
            }
            if (blockers.empty())
                return std::nullopt;
            grid[blockers[static_cast<std::size_t>(below(static_cast<int>(blockers.size())))]]
                = static_cast<std::uint8_t>(digit);
        }
    }
    for (int extra = below(8); extra > 0; --extra) {
        const int cell = below(81);
        const int digit = 1 + below(9);
        if (grid[cell] == 0 && allowed(grid, cell, digit)
            && std::find(unit.begin(), unit.end(), cell) == unit.end())
            grid[cell] = static_cast<std::uint8_t>(digit);
    }
    return grid;
}

TEST(SolutionCounter, findsNoSolutionWhereSeveralDigitsLackCells)
{
    std::mt19937 random(56);
    int planted = 0;
    while (planted < 300) {
        const std::optional<Puzzle> grid = plantedContradiction(random);
        if (!grid)
            continue;
        ++planted;
        ASSERT_TRUE(givensAgree(*grid)) << puzzleLine(*grid);
        EXPECT_EQ(countSolutions(*grid, 2), 0) << puzzleLine(*grid);
        EXPECT_EQ(countSolutionsThoroughly(*grid, 2), 0) << puzzleLine(*grid);
    }
}

TEST(SolutionCounter, aStopRequestedBeforehandGivesNoCount)
{
    std::stop_source stop;
    stop.request_stop();
    Puzzle solution = line(Seventeen);
    EXPECT_EQ(countSolutions(line(EmptyGrid), 1000, &solution, stop.get_token()), std::nullopt);
    EXPECT_EQ(checkUniqueness(line(CountCases[4].puzzle), &solution, stop.get_token()), std::nullopt);
    // A count that needs no guess has nothing to stop.
    EXPECT_EQ(checkUniqueness(line(Seventeen), nullptr, stop.get_token()), Uniqueness::Unique);
}

TEST(SolutionCounter, anotherThreadStopsACountThatWouldRunForYears)
{
    std::optional<int> count = 0;
    std::atomic<bool> started = false;
    std::jthread counting([&count, &started](std::stop_token stop) {
        started = true;
        // The empty grid has some 6.7e21 solutions.
        count = countSolutions(line(EmptyGrid), 1'000'000'000, nullptr, stop);
    });
    while (!started)
        std::this_thread::yield();
    counting.request_stop();
    counting.join();
    EXPECT_EQ(count, std::nullopt);
}

TEST(SolutionCounter, aStopNeverRequestedChangesNothing)
{
    const std::stop_source stop;
    Puzzle solution{};
    EXPECT_EQ(checkUniqueness(line(Seventeen), &solution, stop.get_token()), Uniqueness::Unique);
    EXPECT_EQ(puzzleLine(solution), SeventeenSolution);
    EXPECT_EQ(countSolutions(line(CountCases[4].puzzle), 2, nullptr, stop.get_token()), 2);
    EXPECT_EQ(countSolutions(line(CountCases[6].puzzle), 2, nullptr, stop.get_token()), 0);
}

TEST(SolutionCounter, randomSolutionsKeepGivensAndDiffer)
{
    const Puzzle puzzle
        = line("1...............................................................................9");
    std::set<std::string> grids;
    for (std::uint32_t seed = 0; seed < 20; ++seed) {
        MersenneSource random(seed);
        Puzzle solution{};
        ASSERT_TRUE(randomSolution(puzzle, random, solution));
        EXPECT_TRUE(isSolutionOf(solution, puzzle));
        grids.insert(puzzleLine(solution));
    }
    EXPECT_EQ(grids.size(), 20u);

    MersenneSource random(1);
    Puzzle solution{};
    EXPECT_FALSE(randomSolution(
        line("12345678.........9..............................................................."), random,
        solution));
    EXPECT_FALSE(randomSolution(line(CountCases[6].puzzle), random, solution));
}

// With this seed, the search of randomSolution goes astray in this nearly
// empty grid and hands over to the second stage, which tries its guesses in
// random order too.
TEST(SolutionCounter, randomSolutionsFromTheSecondStageKeepGivens)
{
    const Puzzle puzzle
        = line(".....6....4...2..8...1......86...1..........9............6.1........8...........1");
    MersenneSource random(1);
    Puzzle solution{};
    ASSERT_TRUE(randomSolution(puzzle, random, solution));
    EXPECT_TRUE(isSolutionOf(solution, puzzle));
}

// The generator's puzzles come from these grids, so a seed must keep giving
// the grid it gave before.
TEST(SolutionCounter, randomSolutionsStayAsTheyWere)
{
    const std::pair<std::uint32_t, const char *> grids[] = {
        {1, "342965178759281436186473295478592613931648527625137849894726351213859764567314982"},
        {2, "598264713472381956361957248147593682256718439983426571635849127829175364714632895"},
        {2027, "134625987267849513589173246976538124815462379342917865653781492491256738728394651"},
    };
    for (const auto &[seed, grid] : grids) {
        MersenneSource random(seed);
        Puzzle solution{};
        ASSERT_TRUE(randomSolution(Puzzle{}, random, solution));
        EXPECT_EQ(puzzleLine(solution), grid) << seed;
    }
    MersenneSource random(5);
    Puzzle solution{};
    ASSERT_TRUE(randomSolution(
        line("1...............................................................................9"), random,
        solution));
    EXPECT_EQ(puzzleLine(solution),
        "157849362392756481486321795638917254915432678274568913749285136521693847863174529");
}

} // namespace
