/*
 * Works out one hint by counting the board's solutions first and letting that count choose the
 * path. No solution leads to a search for the digits to blame, several end the work, and exactly
 * one goes on to the full board, the player's candidates and at last the logical steps. The
 * shorter nextHint overloads only supply defaults to the longest one. All counts of a hint run
 * through one HintCounts, whose stopped flag must be read before a None is taken as a result.
 */
#include "analysis/Hint.h"

#include "analysis/CandidateGrid.h"
#include "analysis/LogicalSolver.h"
#include "analysis/SolutionCounter.h"

#include <algorithm>

namespace {

// The counts of one hint, which another thread may want to stop: once it
// is, every count answers None at once and stopped tells that the hint is
// no answer.
struct HintCounts
{
    std::stop_token stop;
    bool stopped = false;

    Uniqueness check(const Puzzle &puzzle, Puzzle *solution = nullptr)
    {
        // None is also a real result, so a caller can tell the two apart only by stopped. The flag
        // stays set, which lets the loops that count many boards run out quickly after a stop.
        if (stopped)
            return Uniqueness::None;
        const std::optional<Uniqueness> count = checkUniqueness(puzzle, solution, stop);
        stopped = !count;
        return count.value_or(Uniqueness::None);
    }
};

// The entered digits that differ from the solution of the givens, when the
// givens have exactly one.
std::vector<std::uint8_t> digitsAgainstGivens(
    const Puzzle &board, const GivenCells &givens, HintCounts &counts)
{
    // Entered digits are left out as 0, so that a wrong one cannot spoil the count.
    Puzzle puzzle{};
    for (int cell = 0; cell < 81; ++cell)
        puzzle[cell] = givens[cell] ? board[cell] : 0;
    Puzzle solution{};
    if (counts.check(puzzle, &solution) != Uniqueness::Unique)
        return {};
    std::vector<std::uint8_t> wrong;
    for (int cell = 0; cell < 81; ++cell) {
        if (!givens[cell] && board[cell] != 0 && board[cell] != solution[cell])
            wrong.push_back(static_cast<std::uint8_t>(cell));
    }
    return wrong;
}

// The one entered digit without which the board has exactly one solution.
std::vector<std::uint8_t> theOneDigitInTheWay(
    const Puzzle &board, const GivenCells &givens, HintCounts &counts)
{
    std::vector<std::uint8_t> found;
    // A second find already makes the choice ambiguous, so the loop ends there. If removing either
    // of two clashing digits leaves one solution, both are found and neither is blamed.
    for (int cell = 0; cell < 81 && found.size() < 2; ++cell) {
        if (givens[cell] || board[cell] == 0)
            continue;
        Puzzle without = board;
        without[cell] = 0;
        if (counts.check(without) == Uniqueness::Unique)
            found.push_back(static_cast<std::uint8_t>(cell));
    }
    if (found.size() != 1)
        found.clear();
    return found;
}

// The cells a placing step rests on: its pattern; for a single, which names
// only the cell it fills, the cells of its unit, or for a naked single the
// digits that see the cell.
std::vector<std::uint8_t> restingCells(const Puzzle &board, const Step &step)
{
    std::vector<std::uint8_t> cells;
    for (const std::uint8_t cell : step.cells) {
        const bool placed = std::any_of(step.placements.begin(), step.placements.end(),
            [cell](const CellDigit &placement) { return placement.cell == cell; });
        if (!placed)
            cells.push_back(cell);
    }
    // Empty when the step names no cell besides those it fills, as with a single.
    if (!cells.empty())
        return cells;
    for (const int unit : step.units)
        cells.insert(cells.end(), geometry().unitCells[unit].begin(), geometry().unitCells[unit].end());
    if (step.technique == Technique::NakedSingle) {
        // Reading the first placement relies on the caller passing only steps that place a digit.
        for (const std::uint8_t peer : geometry().peers[step.placements.front().cell]) {
            if (board[peer] != 0)
                cells.push_back(peer);
        }
    }
    return cells;
}

// The givens are tried first because their solution can show several wrong digits at once, while
// the second search names one at most. After a stop the result means nothing, and the caller drops
// it.
Hint withoutSolution(const Puzzle &board, const GivenCells &givens, HintCounts &counts)
{
    Hint hint;
    hint.cells = digitsAgainstGivens(board, givens, counts);
    if (hint.cells.empty())
        hint.cells = theOneDigitInTheWay(board, givens, counts);
    if (!hint.cells.empty()) {
        hint.kind = Hint::Kind::WrongDigit;
        hint.cell = hint.cells.front();
        hint.digit = board[hint.cell];
        return hint;
    }
    hint.kind = Hint::Kind::NoSolution;
    hint.clash = findClash(board);
    if (hint.clash)
        hint.cells = {hint.clash->first, hint.clash->second};
    return hint;
}

} // namespace

Hint nextHint(const Puzzle &board, const GivenCells &givens)
{
    // A default token can never receive a stop request, and a stopped count is the one case in
    // which the full overload returns nothing.
    return *nextHint(board, givens, std::stop_token());
}

std::optional<Hint> nextHint(const Puzzle &board, const GivenCells &givens, std::stop_token stop)
{
    // With all nine bits set in each cell, the check for a missing candidate cannot succeed.
    CandidateMarks all;
    all.fill(AllDigitsMask);
    return nextHint(board, givens, all, std::move(stop));
}

std::optional<Hint> nextHint(
    const Puzzle &board, const GivenCells &givens, const CandidateMarks &candidates, std::stop_token stop)
{
    HintCounts counts{std::move(stop)};
    Puzzle solution{};
    const Uniqueness count = counts.check(board, &solution);
    if (count == Uniqueness::None) {
        Hint hint = withoutSolution(board, givens, counts);
        // Read after withoutSolution, since the stop may have come in the first count or in any of
        // those made there.
        if (counts.stopped)
            return std::nullopt;
        return hint;
    }
    Hint hint;
    if (count == Uniqueness::Multiple) {
        hint.kind = Hint::Kind::SeveralSolutions;
        return hint;
    }
    // The count was Unique, so a board without a 0 is its own solution.
    if (std::find(board.cells().begin(), board.cells().end(), 0) == board.cells().end()) {
        hint.kind = Hint::Kind::Solved;
        return hint;
    }
    // This must come before the solver, which could not reach the solution from candidates that
    // lack one of its digits. For a solution digit 5, maskOf gives 0x10, so a cell with candidates
    // 0x0F is reported.
    for (int cell = 0; cell < 81; ++cell) {
        if (board[cell] == 0 && !(candidates[cell] & maskOf(solution[cell]))) {
            hint.kind = Hint::Kind::MissingCandidate;
            hint.cell = cell;
            hint.digit = solution[cell];
            hint.cells = {static_cast<std::uint8_t>(cell)};
            return hint;
        }
    }
    LogicalSolution steps = solveLogically(CandidateGrid(board, candidates));
    for (Step &step : steps.steps) {
        if (step.placements.empty()) {
            // Eliminations gather in solving order until the first placement, whose reasoning may
            // depend on them.
            hint.eliminations.push_back(std::move(step));
            continue;
        }
        hint.kind = Hint::Kind::Placement;
        hint.cell = step.placements.front().cell;
        hint.digit = step.placements.front().digit;
        // The cells are taken from step before it is moved into the hint.
        hint.cells = restingCells(board, step);
        hint.step = std::move(step);
        return hint;
    }
    hint.kind = Hint::Kind::NoStep;
    // Eliminations that lead to no placement are not part of a hint.
    hint.eliminations.clear();
    return hint;
}

std::optional<Clash> findClash(const Puzzle &board)
{
    // Since b starts after a, each pair is seen once and first is the earlier cell.
    for (int a = 0; a < 81; ++a) {
        for (int b = a + 1; b < 81; ++b) {
            if (board[a] == 0 || board[a] != board[b] || !seesEachOther(a, b))
                continue;
            Clash clash;
            clash.first = static_cast<std::uint8_t>(a);
            clash.second = static_cast<std::uint8_t>(b);
            clash.digit = board[a];
            // Cells 0 and 1 share a row and a box and give row unit 0; cells 0 and 10 share only
            // the box and give unit 18.
            clash.unit = rowOf(a) == rowOf(b) ? rowUnit(a)
                : columnOf(a) == columnOf(b)  ? columnUnit(a)
                                              : boxUnit(a);
            return clash;
        }
    }
    return std::nullopt;
}
