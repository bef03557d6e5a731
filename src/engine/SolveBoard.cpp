#include "engine/SolveBoard.h"

#include "engine/Board.h"
#include "engine/CellMark.h"
#include "engine/CellReading.h"
#include "engine/SolverCore.h"

#include <string_view>
#include <utility>

namespace {

constexpr std::string_view DigitText[10] = {"", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

// A run on the engine's own board, column by column.
struct BoardRun
{
    Board board;
    SolverCore::Marks marks{};
    SolvedBoard::Outcome outcome = SolvedBoard::Outcome::Erroneous;
    std::uint32_t rounds = 0;
    std::uint32_t tries = 0;
    std::uint32_t backSteps = 0;
};

// Where the board keeps the cell that a puzzle counts row by row.
constexpr std::size_t boardIndex(std::size_t cell)
{
    return (cell % 9) * 9 + cell / 9;
}

// The rounds of SolverRun's run outside single-step mode with nobody
// watching, done by SolverCore without a host: what the run would write into
// the cells at a progress display is only kept, since a run without solution
// leaves the board of its last display there. shown tells whether a display
// came at all.
void runUnseen(BoardRun &result, bool &shown)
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

// The outcome and the counts of a run, which both answers report.
template <class Answer> void takeOutcome(const BoardRun &run, Answer &answer)
{
    answer.outcome = run.outcome;
    answer.rounds = run.rounds;
    answer.tries = run.tries;
    answer.backSteps = run.backSteps;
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

SolvedPuzzle solvePuzzle(const Puzzle &givens)
{
    BoardRun run;
    for (std::size_t cell = 0; cell < 81; ++cell) {
        run.board.cells[boardIndex(cell)] = givens[cell];
        run.marks[boardIndex(cell)] = givens[cell] != 0 ? CellMark::Given | CellMark::Sure : 0;
    }
    bool shown = false;
    runUnseen(run, shown);

    SolvedPuzzle result;
    for (std::size_t cell = 0; cell < 81; ++cell) {
        result.board[cell] = run.board.cells[boardIndex(cell)];
        result.marks[cell] = run.marks[boardIndex(cell)];
    }
    takeOutcome(run, result);
    return result;
}

SolvedBoard solveBoard(BoardTexts texts)
{
    BoardRun run;
    bool readable = true;
    for (std::size_t cell = 0; cell < 81; ++cell) {
        const CellReading reading = readCellText(texts[cell]);
        run.board.cells[boardIndex(cell)] = reading.value;
        run.marks[boardIndex(cell)] = reading.given ? CellMark::Given | CellMark::Sure : 0;
        readable = readable && reading.readable;
    }
    bool shown = false;
    if (readable)
        runUnseen(run, shown);

    SolvedBoard result;
    result.texts = std::move(texts);
    for (std::size_t cell = 0; cell < 81; ++cell) {
        // A display writes every cell whose text is not its value's own.
        if (shown)
            result.texts[cell] = DigitText[run.board.cells[boardIndex(cell)]];
        result.marks[cell] = run.marks[boardIndex(cell)];
    }
    takeOutcome(run, result);
    return result;
}
