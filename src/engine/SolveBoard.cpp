#include "engine/SolveBoard.h"

#include "engine/CellMark.h"
#include "engine/CellReading.h"
#include "engine/SolverCore.h"

#include <string_view>
#include <utility>

namespace {

constexpr std::string_view DigitText[10] = {"", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

// The rounds of SolverRun's run outside single-step mode with nobody
// watching, done by SolverCore without a host: what the run would write into
// the cells at a progress display is only kept, since a run without solution
// leaves the board of its last display there. shown tells whether a display
// came at all.
void runUnseen(SolvedCells &result, bool &shown)
{
    shown = false;
    SolverState check;
    check.board = result.board;
    if (check.CheckBoard() == CheckResult::Conflict) {
        result.outcome = SolvedBoard::Outcome::Erroneous;
        return;
    }

    SolverCore core;
    core.start(check);
    std::array<std::uint8_t, 81> shownCells = result.board.cells;
    const SolverCore::Outcome outcome
        = core.runToEnd(result.marks, result.rounds, result.tries, result.backSteps, shownCells);
    if (outcome == SolverCore::Outcome::Solved) {
        result.board.cells = core.cells();
        result.outcome = SolvedBoard::Outcome::Solved;
    } else {
        result.board.cells = shownCells;
        result.outcome = SolvedBoard::Outcome::NoSolution;
    }
    // The first display follows the first round.
    shown = result.rounds > 0;
}

} // namespace

StatusText SolvedBoard::status() const
{
    switch (outcome) {
    case Outcome::Solved:
        return StatusText{StatusText::Kind::Solved, rounds, tries, backSteps};
    case Outcome::Erroneous:
        return StatusText{StatusText::Kind::Erroneous};
    case Outcome::NoSolution:
        break;
    }
    return StatusText{StatusText::Kind::NoSolution};
}

SolvedCells solveCells(const Board &givens)
{
    SolvedCells result;
    result.board = givens;
    for (std::size_t p = 0; p < 81; ++p)
        result.marks[p] = givens.cells[p] != 0 ? CellMark::Given | CellMark::Sure : 0;
    bool shown = false;
    runUnseen(result, shown);
    return result;
}

SolvedBoard solveBoard(BoardTexts texts)
{
    SolvedCells cells;
    bool readable = true;
    for (std::size_t p = 0; p < 81; ++p) {
        const CellReading reading = readCellText(texts[p]);
        cells.board.cells[p] = reading.value;
        cells.marks[p] = reading.given ? CellMark::Given | CellMark::Sure : 0;
        readable = readable && reading.readable;
    }
    bool shown = false;
    if (readable)
        runUnseen(cells, shown);

    SolvedBoard result;
    result.texts = std::move(texts);
    // A display writes every cell whose text is not its value's own.
    if (shown) {
        for (std::size_t p = 0; p < 81; ++p)
            result.texts[p] = DigitText[cells.board.cells[p]];
    }
    result.marks = cells.marks;
    result.outcome = cells.outcome;
    result.rounds = cells.rounds;
    result.tries = cells.tries;
    result.backSteps = cells.backSteps;
    return result;
}
