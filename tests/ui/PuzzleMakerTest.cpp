/*
 * Checks that puzzles are made on a worker while the caller is told of progress and of the end
 * through signals, delivered by the caller's event loop. WatchedMaker connects to both signals and
 * keeps what they report; a test starts a request, runs the loop with waitUntil until an ending is
 * recorded, and then looks at it. One maker takes one request at a time, and a test that reuses it
 * clears the ending first, or the next wait would be over at once.
 */
#include "ui/PuzzleMaker.h"

#include "UiTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

struct Ending
{
    PuzzleMaker::Outcome outcome = PuzzleMaker::Outcome::Made;
    std::vector<GeneratedPuzzle> puzzles;
    bool failed = false;
};

// A maker and what it told.
struct WatchedMaker
{
    // The connected functions hold this, so an object of this type must stay where it was built
    // and not be copied or moved.
    WatchedMaker()
    {
        maker.progress.connect([this](std::uint64_t attempts, int found) {
            reports.push_back({attempts, found});
        });
        maker.finished.connect([this](PuzzleMaker::Outcome outcome,
                                   const std::vector<GeneratedPuzzle> &puzzles, std::exception_ptr failure) {
            // Copies the puzzles, which arrive by reference, and keeps only whether there was an
            // exception.
            ending = Ending{outcome, puzzles, failure != nullptr};
        });
    }
    bool ended() const { return ending.has_value(); }

    PuzzleMaker maker;
    std::vector<std::pair<std::uint64_t, int>> reports;
    std::optional<Ending> ending;
};

// The fixed seed asks for the same random sequence in each run; two jobs let the making run in
// parallel.
GeneratorRequest request(int count, Level level)
{
    GeneratorRequest r;
    r.count = count;
    r.level = level;
    r.seed = 7;
    r.jobs = 2;
    return r;
}

TEST(PuzzleMaker, makesThePuzzlesOnAWorkerAndTellsHowFarItGotThenTheEnd)
{
    WatchedMaker watched;
    ASSERT_TRUE(watched.maker.start(request(3, Level::Easy)));
    EXPECT_TRUE(watched.maker.busy());
    // A second request while busy is refused, and the three puzzles counted below show that it did
    // not disturb the first.
    EXPECT_FALSE(watched.maker.start(request(1, Level::Easy)));
    // Nothing is told but from the event loop.
    EXPECT_TRUE(watched.reports.empty());
    ASSERT_TRUE(waitUntil([&] { return watched.ended(); }));
    EXPECT_FALSE(watched.maker.busy());
    EXPECT_EQ(watched.ending->outcome, PuzzleMaker::Outcome::Made);
    EXPECT_FALSE(watched.ending->failed);
    ASSERT_EQ(watched.ending->puzzles.size(), 3u);
    EXPECT_EQ(levelOfRating(watched.ending->puzzles[0].rating.tenths), Level::Easy);
    ASSERT_FALSE(watched.reports.empty());
    for (const auto &[attempts, found] : watched.reports) {
        // A puzzle takes at least one attempt, so a report can never name more puzzles than
        // attempts.
        EXPECT_GE(attempts, static_cast<std::uint64_t>(found));
        EXPECT_LE(found, 3);
    }
    // The next request after the end.
    watched.ending.reset();
    ASSERT_TRUE(watched.maker.start(request(1, Level::Medium)));
    ASSERT_TRUE(waitUntil([&] { return watched.ended(); }));
    EXPECT_EQ(watched.ending->puzzles.size(), 1u);
}

TEST(PuzzleMaker, stopEndsTheMakingAsStoppedWhateverTheWorkerDidSince)
{
    WatchedMaker watched;
    ASSERT_TRUE(watched.maker.start(request(1, Level::Easy)));
    // The easy puzzle may be made before the stop: it counts as stopped.
    watched.maker.stop();
    ASSERT_TRUE(waitUntil([&] { return watched.ended(); }));
    EXPECT_EQ(watched.ending->outcome, PuzzleMaker::Outcome::Stopped);

    watched.ending.reset();
    ASSERT_TRUE(watched.maker.start(request(50, Level::Extreme)));
    watched.maker.stop();
    ASSERT_TRUE(waitUntil([&] { return watched.ended(); }));
    EXPECT_EQ(watched.ending->outcome, PuzzleMaker::Outcome::Stopped);
}

TEST(PuzzleMaker, attemptsThatRunOutGiveTooFew)
{
    WatchedMaker watched;
    GeneratorRequest few = request(5, Level::Extreme);
    // Three attempts yield at most three puzzles, so five cannot be reached whatever the seed
    // brings.
    few.maxAttempts = 3;
    ASSERT_TRUE(watched.maker.start(few));
    ASSERT_TRUE(waitUntil([&] { return watched.ended(); }));
    EXPECT_EQ(watched.ending->outcome, PuzzleMaker::Outcome::TooFew);
    EXPECT_LT(watched.ending->puzzles.size(), 5u);
}

TEST(PuzzleMaker, goesWhileItMakesPuzzlesWithoutWaitingForThemAll)
{
    auto maker = std::make_unique<PuzzleMaker>();
    bool told = false;
    maker->finished.connect(
        [&](PuzzleMaker::Outcome, const std::vector<GeneratedPuzzle> &, std::exception_ptr) { told = true; });
    // Far more work than can finish here, so the maker is destroyed in the middle of it.
    ASSERT_TRUE(maker->start(request(100000, Level::Extreme)));
    maker.reset();
    // Gives a signal that was already queued the chance to arrive; none may, since its sender is
    // gone.
    QTest::qWait(10);
    EXPECT_FALSE(told);
}

} // namespace
