// Puzzles per second of counting solutions to two (the question "unique?"),
// one thread, on the benchmark puzzle sets, and the longest count of one
// puzzle; the puzzles are read beforehand. Beside the usual sets, hostile_grids holds
// grids made to be slow for a counter: its figure that matters is the
// longest count.
//
// The data folder is $GRIDVANE_BENCH_DATA, else bench/data of the source
// tree; every known set the folder holds is timed, and those it lacks are
// taken from bench/data when it has them (the hostile grids live there).
#include "analysis/SolutionCounter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string dataFolder()
{
    const char *folder = std::getenv("GRIDVANE_BENCH_DATA");
    return folder && *folder ? folder : GRIDVANE_BENCH_DEFAULT_DATA;
}

std::vector<Puzzle> readPuzzles(const std::string &path)
{
    std::vector<Puzzle> puzzles;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (const std::optional<Puzzle> puzzle = parsePuzzleLine(line))
            puzzles.push_back(*puzzle);
    }
    return puzzles;
}

void countSet(benchmark::State &state, const std::string &path)
{
    const std::vector<Puzzle> puzzles = readPuzzles(path);
    if (puzzles.empty()) {
        state.SkipWithError(("no puzzles in " + path).c_str());
        return;
    }
    std::int64_t unique = 0;
    // Each puzzle's shortest count over the iterations, so that a count the
    // machine interrupted does not pass for a long one.
    std::vector<std::chrono::steady_clock::duration> shortest(puzzles.size(), std::chrono::hours(1));
    for (auto _ : state) {
        for (std::size_t i = 0; i < puzzles.size(); ++i) {
            Puzzle solution;
            const auto start = std::chrono::steady_clock::now();
            unique += countSolutions(puzzles[i], 2, &solution) == 1;
            shortest[i] = std::min(shortest[i], std::chrono::steady_clock::now() - start);
            benchmark::DoNotOptimize(solution);
        }
    }
    const auto longest = *std::max_element(shortest.begin(), shortest.end());
    const double counted = static_cast<double>(puzzles.size()) * static_cast<double>(state.iterations());
    state.counters["puzzles/s"] = benchmark::Counter(counted, benchmark::Counter::kIsRate);
    state.counters["unique"] = static_cast<double>(unique) / static_cast<double>(state.iterations());
    state.counters["longest_us"] = std::chrono::duration<double, std::micro>(longest).count();
}

} // namespace

int main(int argc, char **argv)
{
    const std::string folder = dataFolder();
    int registered = 0;
    for (const char *name :
        {"forum_hardest_1905_11plus", "17_clue", "qqwing_expert_10k", "forum_hardest_1106",
            "magictour_top1465", "serg_benchmark", "17_clue_every100", "hostile_grids"}) {
        std::string path = folder + "/" + name + ".txt";
        if (!std::filesystem::exists(path))
            path = std::string(GRIDVANE_BENCH_DEFAULT_DATA) + "/" + name + ".txt";
        if (!std::filesystem::exists(path))
            continue;
        benchmark::RegisterBenchmark(name, [path](benchmark::State &state) { countSet(state, path); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        ++registered;
    }
    if (registered == 0) {
        std::fprintf(stderr, "bench_counter: no puzzle set in %s\n", folder.c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
