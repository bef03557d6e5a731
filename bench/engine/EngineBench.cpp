// Rounds and puzzles per second of whole solver runs, one thread, on the
// benchmark puzzle sets. Each puzzle is solved by solveBoard, as the
// command-line tool solves a file: cell texts in, the rounds of a window's run
// that nobody watches, the final texts, marks and counts out. The window's own
// run, with its progress displays, is bench_window's.
//
// The data folder is $GRIDVANE_BENCH_DATA, else bench/data of the source tree,
// which holds the three sets the README quotes; every known set the folder
// holds is timed.
#include "engine/SolveBoard.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The puzzle's digits as cell texts, '.' (or any other character) an empty
// cell.
BoardTexts boardTexts(const std::string &puzzle)
{
    BoardTexts texts;
    for (int i = 0; i < 81; ++i) {
        const char ch = puzzle[i];
        if (ch >= '1' && ch <= '9')
            texts[static_cast<std::size_t>(i)].assign(1, ch);
    }
    return texts;
}

std::string dataFolder()
{
    const char *folder = std::getenv("GRIDVANE_BENCH_DATA");
    return folder && *folder ? folder : GRIDVANE_BENCH_DEFAULT_DATA;
}

std::vector<std::string> readPuzzles(const std::string &path)
{
    std::vector<std::string> puzzles;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (line.size() >= 81 && line.front() != '#')
            puzzles.push_back(line.substr(0, 81));
    return puzzles;
}

void solveSet(benchmark::State &state, const std::string &path)
{
    const std::vector<std::string> puzzles = readPuzzles(path);
    if (puzzles.empty()) {
        state.SkipWithError(("no puzzles in " + path).c_str());
        return;
    }

    double rounds = 0;
    for (auto _ : state) {
        for (const std::string &puzzle : puzzles)
            rounds += solveBoard(boardTexts(puzzle)).rounds;
    }
    state.counters["rounds/s"] = benchmark::Counter(rounds, benchmark::Counter::kIsRate);
    state.counters["puzzles/s"]
        = benchmark::Counter(static_cast<double>(puzzles.size()) * static_cast<double>(state.iterations()),
            benchmark::Counter::kIsRate);
    state.counters["rounds/puzzle"]
        = rounds / (static_cast<double>(puzzles.size()) * static_cast<double>(state.iterations()));
}

} // namespace

int main(int argc, char **argv)
{
    const std::string folder = dataFolder();
    int registered = 0;
    for (const char *name : {"forum_hardest_1106", "qqwing_expert_10k", "17_clue_every100", "qqwing_any_10k",
             "magictour_top1465", "forum_hardest_1905_11plus_every10", "serg_benchmark"}) {
        const std::string path = folder + "/" + name + ".txt";
        if (!std::filesystem::exists(path))
            continue;
        benchmark::RegisterBenchmark(name, [path](benchmark::State &state) { solveSet(state, path); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        ++registered;
    }
    if (registered == 0) {
        std::fprintf(stderr, "bench_engine: no puzzle set in %s\n", folder.c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
