// Puzzles per second of rating (the whole logical solution), one thread, on
// the benchmark puzzle sets, and on the puzzles of those sets that this
// rater puts from 5.0 to 9.0; the puzzles are read and chosen beforehand.
//
// The data folder is $GRIDVANE_BENCH_DATA, else the folder fixed at build time.
#include "analysis/LogicalSolver.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string dataFolder()
{
    const char *folder = std::getenv("GRIDVANE_BENCH_DATA");
    return folder && *folder ? folder : GRIDVANE_BENCH_DEFAULT_DATA;
}

std::vector<Puzzle> readPuzzles(const std::string &name)
{
    std::vector<Puzzle> puzzles;
    std::ifstream in(dataFolder() + "/" + name + ".txt");
    for (std::string line; std::getline(in, line);) {
        if (const std::optional<Puzzle> puzzle = parsePuzzleLine(line))
            puzzles.push_back(*puzzle);
    }
    return puzzles;
}

void rateAll(benchmark::State &state, const std::vector<Puzzle> &puzzles)
{
    if (puzzles.empty()) {
        state.SkipWithError("no puzzles");
        return;
    }
    std::int64_t tenths = 0;
    for (auto _ : state) {
        for (const Puzzle &puzzle : puzzles)
            tenths += ratePuzzle(puzzle).tenths;
    }
    const double rated = static_cast<double>(puzzles.size()) * static_cast<double>(state.iterations());
    state.counters["puzzles/s"] = benchmark::Counter(rated, benchmark::Counter::kIsRate);
    state.counters["mean rating"] = static_cast<double>(tenths) / rated / 10.0;
}

} // namespace

int main(int argc, char **argv)
{
    constexpr std::array Names = {"qqwing_expert_10k", "qqwing_any_10k", "magictour_top1465"};
    static std::array<std::vector<Puzzle>, Names.size()> sets;
    static std::vector<Puzzle> middle;
    for (std::size_t i = 0; i < Names.size(); ++i) {
        sets[i] = readPuzzles(Names[i]);
        for (const Puzzle &puzzle : sets[i]) {
            const Rating rating = ratePuzzle(puzzle);
            if (rating.tenths >= 50 && rating.tenths <= 90 && !rating.needsTrialAndError)
                middle.push_back(puzzle);
        }
        benchmark::RegisterBenchmark(Names[i], [i](benchmark::State &state) {
            rateAll(state, sets[i]);
        })->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("rated_5.0_to_9.0", [](benchmark::State &state) {
        rateAll(state, middle);
    })->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
