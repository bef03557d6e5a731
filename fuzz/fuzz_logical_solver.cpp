// Feeds arbitrary grids to the logical solver, without the promise that they
// have one solution, and checks what it gives back: every step places or
// removes a candidate that was there, a solved grid is a solution of the
// givens, and the rating never falls below that of any step.
#include "analysis/CandidateGrid.h"
#include "analysis/LogicalSolver.h"

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // One byte a cell, read as a puzzle line where it is one ('1'..'9' a
    // given, '.' or '0' empty), else as its value modulo 10, so that any
    // input is a grid.
    Puzzle puzzle{};
    for (std::size_t i = 0; i < 81 && i < size; ++i) {
        const std::uint8_t c = data[i];
        puzzle[i] = static_cast<std::uint8_t>(c >= '1' && c <= '9' ? c - '0'
                : c == '.' || c == '0'                             ? 0
                                                                   : c % 10);
    }

    const LogicalSolution solution = solveLogically(puzzle, false);
    CandidateGrid grid(puzzle);
    for (const Step &step : solution.steps) {
        check(!step.placements.empty() || !step.eliminations.empty());
        check(step.rating >= 10);
        for (const CellDigit &removed : step.eliminations) {
            check(grid.has(removed.cell, removed.digit));
            grid.eliminate(removed.cell, removed.digit);
        }
        for (const CellDigit &placed : step.placements) {
            check(grid.value(placed.cell) == 0);
            grid.place(placed.cell, placed.digit);
        }
    }
    check(grid.values() == solution.values);
    if (solution.solved) {
        check(!grid.contradictory());
        for (int cell = 0; cell < 81; ++cell)
            check(puzzle[cell] == 0 || puzzle[cell] == solution.values[cell]);
    }
    const Rating rating = ratingOf(solution);
    for (const Step &step : solution.steps)
        check(rating.tenths >= step.rating);
    return 0;
}
