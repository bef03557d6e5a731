// The generator: every puzzle it makes is unique, minimal and symmetric, has
// the rating asked for, and depends on the seed alone.
#include "analysis/Generator.h"
#include "analysis/Technique.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <set>
#include <string>
#include <vector>

namespace {

std::vector<GeneratedPuzzle> make(const GeneratorRequest &request)
{
    std::vector<GeneratedPuzzle> made;
    generate(request, [&](const GeneratedPuzzle &puzzle) {
        made.push_back(puzzle);
        return true;
    });
    return made;
}

// What makes a puzzle wrong, or empty when it is none of that.
std::string fault(const Puzzle &puzzle, Symmetry symmetry)
{
    if (checkUniqueness(puzzle) != Uniqueness::Unique)
        return "not unique";
    std::array<bool, 81> tried{};
    for (int cell = 0; cell < 81; ++cell) {
        if (puzzle[cell] == 0 || tried[cell])
            continue;
        Puzzle without = puzzle;
        for (int member = cell; !tried[member]; member = symmetricCell(symmetry, member)) {
            tried[member] = true;
            if (puzzle[member] == 0)
                return "orbit of r" + std::to_string(cell / 9 + 1) + "c" + std::to_string(cell % 9 + 1)
                    + " only partly given";
            without[member] = 0;
        }
        if (checkUniqueness(without) == Uniqueness::Unique)
            return "not minimal";
    }
    return {};
}

// One kind of request, run once for every symmetry. A level or range left empty is passed on
// empty, and the first case sets neither.
struct LevelCase
{
    std::optional<Level> level;
    std::optional<RatingRange> range;
    int count;
};

TEST(Generator, puzzlesAreUniqueMinimalSymmetricAndRatedAsAsked)
{
    const LevelCase cases[] = {
        {std::nullopt, std::nullopt, 200},
        {Level::Easy, std::nullopt, 100},
        {Level::Medium, std::nullopt, 50},
        {Level::Hard, std::nullopt, 25},
        {Level::Expert, std::nullopt, 10},
        {Level::Extreme, std::nullopt, 15},
        {std::nullopt, RatingRange{20, 30}, 6},
    };
    int checked = 0;
    for (const Symmetry symmetry :
        {Symmetry::None, Symmetry::Rotate180, Symmetry::Rotate90, Symmetry::Mirror, Symmetry::Diagonal}) {
        for (const LevelCase &c : cases) {
            GeneratorRequest request;
            request.count = c.count;
            request.level = c.level;
            request.range = c.range;
            request.symmetry = symmetry;
            request.seed = 2026 + checked;
            request.jobs = 4;
            const std::vector<GeneratedPuzzle> made = make(request);
            ASSERT_EQ(static_cast<int>(made.size()), c.count) << symmetryName(symmetry);
            for (const GeneratedPuzzle &puzzle : made) {
                const std::string line = puzzleLine(puzzle.puzzle);
                EXPECT_EQ(fault(puzzle.puzzle, symmetry), "") << symmetryName(symmetry) << " " << line;
                const Rating rating = ratePuzzle(puzzle.puzzle);
                EXPECT_EQ(rating.tenths, puzzle.rating.tenths) << line;
                EXPECT_TRUE(fits(request, rating)) << line << " rated " << rating.tenths;
                ++checked;
            }
        }
    }
}

// The techniques that the generator finds within a few thousand attempts,
// from every level and group of the technique table.
constexpr Technique QuickTechniques[] = {
    Technique::HiddenSingleBox,
    Technique::HiddenSingleRow,
    Technique::HiddenSingleColumn,
    Technique::DirectPointing,
    Technique::DirectHiddenPair,
    Technique::NakedSingle,
    Technique::DirectHiddenTriple,
    Technique::Pointing,
    Technique::Claiming,
    Technique::NakedPair,
    Technique::XWing,
    Technique::HiddenPair,
    Technique::NakedTriple,
    Technique::XYWing,
    Technique::XYZWing,
    Technique::UniqueRectangleType1,
    Technique::UniqueRectangleType2,
    Technique::UniqueRectangleType3,
    Technique::UniqueRectangleType4,
    Technique::UniqueLoopType1,
    Technique::UniqueLoopType2,
    Technique::BugPlusOne,
    Technique::BugType2,
    Technique::Skyscraper,
    Technique::TwoStringKite,
    Technique::SimpleColouring,
    Technique::XChain,
    Technique::XYChain,
    Technique::WWing,
    Technique::AlternatingInferenceChain,
    Technique::NishioForcingChain,
    Technique::CellForcingChain,
    Technique::UnitForcingChain,
    Technique::DynamicForcingChain,
};

class GeneratorByTechnique : public testing::TestWithParam<Technique>
{ };

// Each puzzle kept is unique and minimal, and its hardest step, as rating it
// again gives it, is of the technique asked for.
TEST_P(GeneratorByTechnique, keepsPuzzlesWhoseHardestStepIsIt)
{
    GeneratorRequest request;
    request.count = 2;
    request.technique = GetParam();
    request.seed = 1;
    request.jobs = 4;
    const std::vector<GeneratedPuzzle> made = make(request);
    ASSERT_EQ(made.size(), 2u);
    for (const GeneratedPuzzle &puzzle : made) {
        const std::string line = puzzleLine(puzzle.puzzle);
        EXPECT_EQ(fault(puzzle.puzzle, request.symmetry), "") << line;
        const Rating rating = ratePuzzle(puzzle.puzzle);
        EXPECT_EQ(techniqueName(rating.hardest), std::string(techniqueName(GetParam()))) << line;
        EXPECT_FALSE(rating.needsTrialAndError) << line;
        EXPECT_EQ(rating.tenths, puzzle.rating.tenths) << line;
    }
}

// "Hidden Single in a box" as hiddenSingleInABox, "XY-Wing" as xyWing: the
// first word in lower case, the others with a capital.
std::string caseName(const testing::TestParamInfo<Technique> &info)
{
    std::string name;
    std::size_t words = 0;
    bool inWord = false;
    for (const char c : std::string(techniqueName(info.param))) {
        const bool upper = c >= 'A' && c <= 'Z';
        if (!upper && !(c >= 'a' && c <= 'z') && !(c >= '0' && c <= '9')) {
            inWord = false;
            continue;
        }
        const bool wordStart = !inWord;
        words += wordStart ? 1 : 0;
        inWord = true;
        if (words == 1 && upper)
            name += static_cast<char>(c - 'A' + 'a');
        else if (words > 1 && wordStart && c >= 'a' && c <= 'z')
            name += static_cast<char>(c - 'a' + 'A');
        else
            name += c;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, GeneratorByTechnique, testing::ValuesIn(QuickTechniques), caseName);

TEST(Generator, theSeedAloneDecides)
{
    GeneratorRequest request;
    request.count = 12;
    request.level = Level::Medium;
    request.seed = 77;
    std::vector<std::string> lines;
    for (const GeneratedPuzzle &puzzle : make(request))
        lines.push_back(puzzleLine(puzzle.puzzle));
    for (const int jobs : {1, 3, 8}) {
        request.jobs = jobs;
        std::vector<std::string> again;
        for (const GeneratedPuzzle &puzzle : make(request))
            again.push_back(puzzleLine(puzzle.puzzle));
        EXPECT_EQ(again, lines) << jobs << " jobs";
    }
    request.seed = 78;
    EXPECT_NE(puzzleLine(make(request).front().puzzle), lines.front());

    // So by technique, where most attempts are left out.
    GeneratorRequest byTechnique;
    byTechnique.count = 3;
    byTechnique.technique = Technique::XWing;
    byTechnique.seed = 5;
    std::vector<std::uint64_t> attempts;
    for (const GeneratedPuzzle &puzzle : make(byTechnique))
        attempts.push_back(puzzle.attempt);
    ASSERT_EQ(attempts.size(), 3u);
    for (const int jobs : {2, 7}) {
        byTechnique.jobs = jobs;
        std::vector<std::uint64_t> again;
        for (const GeneratedPuzzle &puzzle : make(byTechnique))
            again.push_back(puzzle.attempt);
        EXPECT_EQ(again, attempts) << jobs << " jobs";
    }
}

TEST(Generator, gridsHaveNoFavouriteDigits)
{
    // A fixed grid shuffled by a few moves would keep patterns; among random
    // grids every digit takes the corner and the centre about as often as
    // any other.
    std::array<std::array<int, 10>, 2> seen{};
    // On average a digit falls on a cell 900 / 9 = 100 times. The bounds are half and double that,
    // so counts from 51 to 199 pass.
    constexpr int Grids = 900;
    for (int i = 0; i < Grids; ++i) {
        // Seeding with the loop index gives the same 900 grids on each run, so the result can't
        // vary by chance.
        SeededRandom random(static_cast<std::uint64_t>(i));
        Puzzle grid{};
        ASSERT_TRUE(randomSolution(Puzzle{}, random, grid));
        // Cell 0 is r1c1 and cell 40 is r5c5. The digit itself is the index, which leaves slot 0
        // unused.
        ++seen[0][grid[0]];
        ++seen[1][grid[40]];
    }
    for (const auto &counts : seen) {
        for (int digit = 1; digit <= 9; ++digit) {
            EXPECT_GT(counts[digit], Grids / 9 / 2) << digit;
            EXPECT_LT(counts[digit], Grids / 9 * 2) << digit;
        }
    }
}

TEST(Generator, aRangeTooNarrowEndsAfterItsAttempts)
{
    GeneratorRequest request;
    request.count = 3;
    request.range = RatingRange{119, 120};
    request.maxAttempts = 40;
    request.jobs = 2;
    std::uint64_t lastAttempts = 0;
    // No puzzle fits, so maxAttempts has to end the search, and the last progress report must be
    // exactly 40 although two jobs share the attempts.
    const int found = generate(
        request, [](const GeneratedPuzzle &) { return true; },
        [&](std::uint64_t attempts, int) { lastAttempts = attempts; });
    EXPECT_EQ(found, 0);
    EXPECT_EQ(lastAttempts, 40u);
}

TEST(Generator, stopsWhenTheReceiverAsks)
{
    GeneratorRequest request;
    request.count = 50;
    request.jobs = 4;
    int handed = 0;
    // Counts first and compares then: the calls return true, true, false. The refused third puzzle
    // still counts in the result, and no fourth may follow from the other jobs.
    EXPECT_EQ(generate(request, [&](const GeneratedPuzzle &) { return ++handed < 3; }), 3);
    EXPECT_EQ(handed, 3);
}

TEST(Generator, aCancelSetWhileItWorksEndsItWithoutAnotherPuzzle)
{
    // The range fits no puzzle, so only the cancel can end it early; the
    // progress of the third attempt sets it.
    GeneratorRequest request;
    request.count = 3;
    request.range = RatingRange{119, 120};
    request.jobs = 2;
    // Atomic because it is set while the jobs run; the request keeps only its address, so it must
    // outlive the call to generate.
    std::atomic<bool> cancel{false};
    request.cancel = &cancel;
    std::uint64_t lastAttempts = 0;
    const int found = generate(
        request, [](const GeneratedPuzzle &) { return true; },
        [&](std::uint64_t attempts, int) {
            lastAttempts = attempts;
            // Relies on the progress reports passing through 3; if that count were skipped, cancel
            // would stay unset.
            if (attempts == 3)
                cancel = true;
        });
    EXPECT_EQ(found, 0);
    // The batch under way finishes its attempts, no further batch starts.
    EXPECT_LT(lastAttempts, 100u);
}

// Rating::hardest is the first of the hardest steps: a puzzle whose rating
// two techniques share is kept for the first of them only.
TEST(Generator, aTechniqueFitsAsTheHardestStepOnly)
{
    GeneratorRequest request;
    request.technique = Technique::HiddenSingleRow;
    Rating rating;
    rating.tenths = 15;
    rating.stepCount = 30;
    rating.hardest = Technique::HiddenSingleRow;
    EXPECT_TRUE(fits(request, rating));
    rating.hardest = Technique::HiddenSingleColumn;
    EXPECT_FALSE(fits(request, rating));
    request.technique = Technique::DynamicForcingChain;
    rating.hardest = Technique::DynamicForcingChain;
    rating.tenths = 90;
    rating.needsTrialAndError = true;
    EXPECT_FALSE(fits(request, rating));
}

TEST(Generator, titleNamesLevelRatingAndNumber)
{
    Rating rating;
    rating.level = Level::Hard;
    rating.tenths = 34;
    EXPECT_EQ(generatedPuzzleTitle(rating, 12), "Hard 3.4 \u00b7 12");
}

} // namespace
