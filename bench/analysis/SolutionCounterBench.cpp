// Puzzles per second of counting solutions to two (the question "unique?"),
// one thread, on the benchmark puzzle sets; the puzzles are read beforehand.
//
// The data folder is $GRIDVANE_BENCH_DATA, else the folder fixed at build time.
#include "analysis/SolutionCounter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string DataFolder()
{
    const char *folder = std::getenv("GRIDVANE_BENCH_DATA");
    // A variable that is set but empty counts as unset; otherwise the paths would start at the
    // root, as "/17_clue.txt".
    return folder && *folder ? folder : GRIDVANE_BENCH_DEFAULT_DATA;
}

// Lines that parsePuzzleLine turns down are skipped, and a file that cannot be opened gives an
// empty list, which CountSet reports as an error.
std::vector<Puzzle> ReadPuzzles(const std::string &path)
{
    std::vector<Puzzle> puzzles;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (const std::optional<Puzzle> puzzle = parsePuzzleLine(line))
            puzzles.push_back(*puzzle);
    }
    return puzzles;
}

void CountSet(benchmark::State &state, const std::string &name)
{
    const std::string path = DataFolder() + "/" + name + ".txt";
    // Read ahead of the state loop, so that file access and parsing stay out of the measured time.
    const std::vector<Puzzle> puzzles = ReadPuzzles(path);
    if (puzzles.empty()) {
        state.SkipWithError(("no puzzles in " + path).c_str());
        return;
    }
    std::int64_t unique = 0;
    for (auto _ : state) {
        for (const Puzzle &puzzle : puzzles) {
            Puzzle solution;
            // A limit of 2 is enough to tell one solution from several; the comparison adds 1 for
            // a unique puzzle and 0 for none or more.
            unique += countSolutions(puzzle, 2, &solution) == 1;
            benchmark::DoNotOptimize(solution);
        }
    }
    const double counted = static_cast<double>(puzzles.size()) * static_cast<double>(state.iterations());
    state.counters["puzzles/s"] = benchmark::Counter(counted, benchmark::Counter::kIsRate);
    // The sum runs over all passes, so it is divided by their number: 3 passes over a set with
    // 1000 unique puzzles give 3000 / 3 = 1000.
    state.counters["unique"] = static_cast<double>(unique) / static_cast<double>(state.iterations());
}

} // namespace

int main(int argc, char **argv)
{
    // The lambdas run only in RunSpecifiedBenchmarks, after this loop; the captured pointers still
    // hold then because they point to string literals.
    for (const char *name : {"forum_hardest_1905_11plus", "17_clue", "qqwing_expert_10k",
             "forum_hardest_1106", "magictour_top1465", "serg_benchmark"})
        benchmark::RegisterBenchmark(name, [name](benchmark::State &state) { CountSet(state, name); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
