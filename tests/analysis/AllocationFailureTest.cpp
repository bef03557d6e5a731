// Running out of memory in the middle of a logical solution: the solution
// ends with std::bad_alloc, and the next one on the same thread is exactly
// what it would have been. The executable replaces operator new so that a
// test can make any one of the larger allocations fail.
#include "SolutionText.h"
#include "analysis/Generator.h"
#include "analysis/LogicalSolver.h"
#include "analysis/StepText.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace {

// Only allocations of this size or more count: the searches' stores and
// caches, not the small vectors of every step, so that a test can try every
// one of them in turn.
constexpr std::size_t CountedSize = 1024;

std::atomic<long> countedAllocations{0};
// The counted allocation that fails (0 the first), -1 for none.
std::atomic<long> failingAllocation{-1};

} // namespace

void *operator new(std::size_t size)
{
    if (size >= CountedSize) {
        const long number = countedAllocations.fetch_add(1);
        if (number == failingAllocation.load())
            throw std::bad_alloc();
    }
    if (void *memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void *memory) noexcept
{
    std::free(memory);
}

void operator delete(void *memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace {

// A puzzle whose logical solution needs Nishio, cell, unit and dynamic
// forcing chains, rated 8.8.
const char ForcingChains[]
    = "5.8.....7...9.1...4............5...4.6.....3..9....6...2.3...1.7...8..........2..";

// Runs work on a thread of its own, which is new to the searches: nothing
// that an earlier thread left behind can hide a fault.
template <typename Work> void onNewThread(Work &&work)
{
    std::thread thread(std::forward<Work>(work));
    thread.join();
}

// Each of the larger allocations of a solution fails in turn, until the
// solution needs no more of them than the one that would fail.
TEST(AllocationFailure, aSolutionThatRunsOutOfMemoryLeavesTheNextOneOnTheThreadRight)
{
    const Puzzle puzzle = *parsePuzzleLine(ForcingChains);
    std::string expected;
    onNewThread([&] { expected = solutionText(puzzle); });
    ASSERT_NE(expected.find("Dynamic Forcing Chain"), std::string::npos);
    long failing = 0;
    for (bool failed = true; failed && failing < 100000 && !HasFailure(); ++failing) {
        onNewThread([&] {
            failingAllocation = countedAllocations.load() + failing;
            try {
                solutionText(puzzle);
                failed = false;
            } catch (const std::bad_alloc &) { }
            failingAllocation = -1;
            EXPECT_EQ(solutionText(puzzle), expected) << "after allocation " << failing << " failed";
        });
    }
    EXPECT_GT(failing, 10);
    EXPECT_LT(failing, 100000);
}

// The generator's threads hand a failed allocation to the caller, which can
// go on making puzzles.
TEST(AllocationFailure, theGeneratorHandsAFailedAllocationToItsCaller)
{
    GeneratorRequest request;
    request.count = 3;
    request.seed = 5;
    request.jobs = 4;
    std::vector<std::string> expected;
    generate(request, [&](const GeneratedPuzzle &made) {
        expected.push_back(puzzleLine(made.puzzle));
        return true;
    });
    ASSERT_EQ(expected.size(), 3u);
    failingAllocation = countedAllocations.load() + 5;
    EXPECT_THROW(generate(request, [](const GeneratedPuzzle &) { return true; }), std::bad_alloc);
    failingAllocation = -1;
    std::vector<std::string> again;
    generate(request, [&](const GeneratedPuzzle &made) {
        again.push_back(puzzleLine(made.puzzle));
        return true;
    });
    EXPECT_EQ(again, expected);
}

} // namespace
