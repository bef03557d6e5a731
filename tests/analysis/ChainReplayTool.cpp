// chain_replay: reads explanations, each an 81-character puzzle line followed
// by the lines that `gridvane-cli explain --line` prints for it, and counts
// what a person could not follow in their forcing chains (see ChainReplay.h).
// With --faults, it prints each fault after the puzzle it is in.

#include "ChainReplay.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

namespace {

bool isPuzzleLine(const std::string &line)
{
    // The length is tested first, so a step's text is rejected either by its size or by its first
    // letter or space.
    return line.size() == 81
        && std::all_of(line.begin(), line.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
}

} // namespace

int main(int argc, char **argv)
{
    // Only the first argument is looked at; anything else leaves the fault lines out and the
    // totals unchanged.
    const bool showFaults = argc > 1 && std::string(argv[1]) == "--faults";
    long puzzles = 0;
    long forcingSteps = 0;
    long nestedSteps = 0;
    long innerLinks = 0;
    long alternatingSteps = 0;
    long alternatingNotFollowed = 0;
    long alternatingNotReached = 0;
    long branches = 0;
    long branchesNotFollowed = 0;
    long stepsNotFollowed = 0;
    long stepsNotReached = 0;
    long unreadable = 0;
    // Empty until the first puzzle line, as a replay can only be built from a puzzle.
    std::optional<ChainReplay> replay;
    std::string puzzle;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (isPuzzleLine(line)) {
            ++puzzles;
            puzzle = line;
            // Replaces the whole replay, so no candidates removed in the previous puzzle carry
            // over.
            replay.emplace(line);
            continue;
        }
        if (!replay)
            continue;
        // Every step line must pass through here once and in printed order, chain or not: the call
        // also applies the step's effect, and later chains are checked on the grid it leaves.
        const ChainReplay::StepFindings findings = replay->checkLine(line);
        if (findings.alternating) {
            ++alternatingSteps;
            alternatingNotFollowed += findings.branchesNotFollowed > 0 ? 1 : 0;
            alternatingNotReached += findings.conclusionsNotReached > 0 ? 1 : 0;
        } else {
            // Steps of other techniques come here too, so the flag decides what counts as a
            // forcing step.
            forcingSteps += findings.forcing ? 1 : 0;
            nestedSteps += findings.innerLinks > 0 ? 1 : 0;
            innerLinks += findings.innerLinks;
            branches += findings.branches;
            branchesNotFollowed += findings.branchesNotFollowed;
            // Counts steps where the line above counts branches: a step with 4 branches, 2 of them
            // not followed, adds 4, 2 and 1 to the three totals.
            stepsNotFollowed += findings.branchesNotFollowed > 0 ? 1 : 0;
            stepsNotReached += findings.conclusionsNotReached > 0 ? 1 : 0;
        }
        // Outside both cases, so a line counts here whichever kind it was taken for.
        unreadable += findings.unreadable ? 1 : 0;
        if (showFaults) {
            for (const std::string &fault : findings.faults)
                std::printf("%s %s\n", puzzle.c_str(), fault.c_str());
        }
    }
    // The arguments follow the order of the text, not of the declarations: the nested counts come
    // after stepsNotReached.
    std::printf("puzzles %ld\nforcing chain steps %ld\nbranches %ld\nbranches with a link not followed %ld\n"
                "steps with such a branch %ld\nsteps with a conclusion no branch reaches %ld\n"
                "nested steps with candidates made false inside, reason not shown %ld (%ld candidates)\n"
                "alternating chain steps %ld\nwith a link that is not one %ld\n"
                "with a conclusion the chain does not give %ld\nlines that do not read or apply %ld\n",
        puzzles, forcingSteps, branches, branchesNotFollowed, stepsNotFollowed, stepsNotReached, nestedSteps,
        innerLinks, alternatingSteps, alternatingNotFollowed, alternatingNotReached, unreadable);
    // Faults do not change the exit status; a caller has to read the totals.
    return 0;
}
