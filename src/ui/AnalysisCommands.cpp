#include "ui/AnalysisCommands.h"

#include "analysis/Hint.h"
#include "analysis/LogicalSolver.h"
#include "analysis/SolutionCounter.h"
#include "analysis/StepText.h"
#include "analysis/Technique.h"
#include "engine/SolverRun.h"
#include "i18n/Translate.h"
#include "puzzle/CellText.h"
#include "ui/BackgroundTask.h"
#include "ui/BoardHistory.h"
#include "ui/BoardModel.h"
#include "ui/BoardView.h"
#include "ui/BoardWindow.h"
#include "ui/MenuPlaces.h"
#include "ui/MsgDialogs.h"
#include "ui/RatingTexts.h"
#include "ui/StatusBarPanel.h"

#include <QAction>
#include <QWidget>

#include <optional>
#include <string>

namespace {

// The board's cells as a puzzle for analysis, each read by the one reading
// of cell texts (readPuzzleCells). The givens are the digits the program put
// there (a load, a hint), not those the user typed or a run wrote.
struct BoardPuzzle
{
    Puzzle values{};
    GivenCells givens{};
    // The first cell, row by row, that is neither empty nor a digit; -1 for
    // none.
    int badCell = -1;
};

QPoint placeOf(int cell)
{
    return {columnOf(cell), rowOf(cell)};
}

QString cellText(int cell)
{
    return QString::fromStdString(cellName(cell));
}

QString erroneousText(int cell)
{
    return translate("The puzzle is erroneous: %1 holds no digit from 1 to 9.").arg(cellText(cell));
}

QString clashMessage(const Clash &clash)
{
    return translate("The puzzle is erroneous: %1.")
        .arg(QString::fromStdString(clashText(clash, translateUtf8)));
}

// What Check finds out on the worker; the window makes its text.
struct CheckAnswer
{
    Uniqueness count = Uniqueness::None;
    Rating rating;
};

QString checkText(const CheckAnswer &answer)
{
    switch (answer.count) {
    case Uniqueness::None:
        return translate("The puzzle has no solution.");
    case Uniqueness::Multiple:
        return translate("The puzzle has more than one solution.");
    case Uniqueness::Unique:
        break;
    }
    const Rating &rating = answer.rating;
    QString text = translate("The puzzle has exactly one solution.");
    // A board its digits already fill needs no technique.
    if (rating.stepCount == 0 && !rating.needsTrialAndError)
        return text;
    const QString level = translate(levelName(rating.level));
    // Beyond the techniques, the hardest step is none of them.
    const QString hardest = rating.needsTrialAndError ? translate("more than the program's techniques")
                                                      : translate(techniqueName(rating.hardest));
    return text + QStringLiteral("\n")
        + (rating.needsTrialAndError ? translate("Rating: at least %1 (%2)") : translate("Rating: %1 (%2)"))
              .arg(ratingNumber(rating.tenths), level)
        + QStringLiteral("\n") + translate("Hardest technique: %1").arg(hardest);
}

BoardPuzzle readBoardPuzzle(const BoardModel &board)
{
    const PuzzleCells cells = readPuzzleCells([&](int cell) {
        const QPoint place = placeOf(cell);
        return board.GetCellText(place.x(), place.y()).toStdString();
    });
    BoardPuzzle puzzle;
    puzzle.values = cells.puzzle;
    puzzle.badCell = cells.badCell;
    for (int cell = 0; cell < 81; ++cell) {
        const QPoint place = placeOf(cell);
        puzzle.givens[cell] = puzzle.values[cell] != 0 && !board.entered(place.x(), place.y());
    }
    return puzzle;
}

// What a hint takes out of the candidates: the eliminations before its step
// and those of the step itself.
std::vector<CellDigit> eliminationsOf(const Hint &hint)
{
    std::vector<CellDigit> all;
    for (const Step &step : hint.eliminations)
        all.insert(all.end(), step.eliminations.begin(), step.eliminations.end());
    if (hint.kind == Hint::Kind::Placement)
        all.insert(all.end(), hint.step.eliminations.begin(), hint.step.eliminations.end());
    return all;
}

} // namespace

AnalysisCommands::AnalysisCommands(BoardWindow &window) : m_window(window)
{
    m_task = new BackgroundTask(&window.widget());
    m_task->setFailureHandler([this](std::exception_ptr failure) {
        ended();
        m_window.runGuarded([failure] { std::rethrow_exception(failure); });
    });
    m_checkItem = makeMenuItem(window.widget(), "itmCheck", {QKeySequence(Qt::CTRL | Qt::Key_K)});
    m_hintItem = makeMenuItem(window.widget(), "itmHint", {QKeySequence(Qt::CTRL | Qt::Key_H)});
    window.menus().addSeparator(MenuPlaces::Place::Solve);
    window.menus().add(MenuPlaces::Place::Solve, m_checkItem);
    window.menus().add(MenuPlaces::Place::Solve, m_hintItem);
    window.connectCommand(m_checkItem, [this] { check(); });
    // Hint given again places the hinted digit: the hint on the board must
    // survive until the command sees it.
    QObject::connect(m_hintItem, &QAction::triggered, &window.widget(),
        [this] { m_window.runGuarded([this] { hint(); }); });
    BoardModel &board = window.board();
    board.hintChanged.connect([this] {
        if (m_window.board().hintShown())
            return;
        m_shown.reset();
        m_window.statusPanel().clearMessage();
    });
    // A changed cell leaves Check or Hint looking at a board that is gone.
    board.cellsChanged.connect([this] {
        if (m_task->busy())
            stop();
    });
}

void AnalysisCommands::setDesignTexts()
{
    m_checkItem->setText(N_("&Check"));
    m_hintItem->setText(N_("&Hint"));
}

void AnalysisCommands::updateControls()
{
    // Check and Hint look at the puzzle as the user edits it: not at a
    // run's guesses, and one at a time.
    const bool editing = m_window.editing();
    m_checkItem->setEnabled(editing && !busy());
    m_hintItem->setEnabled(editing && !busy());
}

void AnalysisCommands::start(const char *busyText, BackgroundTask::Work work)
{
    m_task->start(std::move(work));
    m_window.statusPanel().setMessage(translate(busyText));
    m_window.updateControls();
}

void AnalysisCommands::ended()
{
    m_window.statusPanel().clearMessage();
    m_window.updateControls();
}

void AnalysisCommands::stop()
{
    if (!m_task->busy())
        return;
    m_task->cancel();
    ended();
}

void AnalysisCommands::check()
{
    // During a run the board shows the run's guesses, not the puzzle.
    if (m_window.run().isRunning() || busy())
        return;
    BoardModel &board = m_window.board();
    QWidget *window = &m_window.widget();
    const BoardPuzzle puzzle = readBoardPuzzle(board);
    if (puzzle.badCell >= 0) {
        infoDialogBeside(window, translate("Check"), erroneousText(puzzle.badCell));
        return;
    }
    if (const std::optional<Clash> clash = findClash(puzzle.values)) {
        const QString text = clashMessage(*clash);
        board.showHint({placeOf(clash->first)}, placeOf(clash->second), text);
        infoDialogBeside(window, translate("Check"), text);
        return;
    }
    start(N_(" Checking the puzzle\u2026"), [this, window, values = puzzle.values](std::stop_token stop) {
        CheckAnswer answer;
        const std::optional<Uniqueness> count = checkUniqueness(values, nullptr, stop);
        if (!count)
            return BackgroundTask::Delivery();
        answer.count = *count;
        if (answer.count == Uniqueness::Unique)
            answer.rating = ratePuzzle(values);
        return BackgroundTask::Delivery([this, window, answer] {
            ended();
            // Beside the window, where it hides neither the board nor Solve
            // and the status bar.
            infoDialogBeside(window, translate("Check"), checkText(answer));
        });
    });
}

void AnalysisCommands::hint()
{
    if (m_window.run().isRunning() || busy())
        return;
    BoardModel &board = m_window.board();
    if (board.hintShown() && m_shown) {
        // Doing what the hint says changes cells, which takes it away.
        const Hint hint = std::move(*m_shown);
        m_shown.reset();
        apply(hint);
        return;
    }
    board.clearHint();
    const BoardPuzzle puzzle = readBoardPuzzle(board);
    if (puzzle.badCell >= 0) {
        const QString text = erroneousText(puzzle.badCell);
        board.showHint({}, placeOf(puzzle.badCell), text);
        m_window.statusPanel().setMessage(text);
        return;
    }
    // With the candidates on the board, the hint starts from them.
    const bool fromCandidates = m_window.boardView().candidatesShown();
    CandidateMarks marks;
    marks.fill(AllDigitsMask);
    if (fromCandidates) {
        for (int cell = 0; cell < 81; ++cell) {
            const QPoint place = placeOf(cell);
            if (puzzle.values[cell] == 0)
                marks[cell] = board.candidates(place.x(), place.y());
        }
    }
    start(N_(" Looking for a hint\u2026"), [this, puzzle, marks, fromCandidates](std::stop_token stop) {
        std::optional<Hint> found = nextHint(puzzle.values, puzzle.givens, marks, stop);
        if (!found)
            return BackgroundTask::Delivery();
        return BackgroundTask::Delivery([this, found = std::move(*found), fromCandidates] {
            ended();
            showHint(found, fromCandidates);
        });
    });
}

void AnalysisCommands::apply(const Hint &hint)
{
    BoardModel &board = m_window.board();
    const BoardHistory::Step step(m_window.history());
    const QPoint cell = placeOf(hint.cell);
    if (hint.kind == Hint::Kind::MissingCandidate) {
        board.setCandidates(cell.x(), cell.y(),
            static_cast<DigitMask>(board.candidates(cell.x(), cell.y()) | maskOf(hint.digit)));
        return;
    }
    if (m_appliesToCandidates) {
        for (const CellDigit &elimination : eliminationsOf(hint)) {
            const QPoint place = placeOf(elimination.cell);
            const DigitMask candidates = board.candidates(place.x(), place.y());
            if (board.isEmpty(place.x(), place.y()) && (candidates & maskOf(elimination.digit)))
                board.setCandidates(
                    place.x(), place.y(), static_cast<DigitMask>(candidates & ~maskOf(elimination.digit)));
        }
    }
    board.SetCellText(cell.x(), cell.y(), QString::number(hint.digit));
}

void AnalysisCommands::showHint(const Hint &hint, bool fromCandidates)
{
    std::vector<QPoint> cells;
    for (const int cell : hint.cells)
        cells.push_back(placeOf(cell));
    // A clash is about its later digit; a board without a next step or
    // without a single solution about no cell.
    QPoint about = hint.cell >= 0 ? placeOf(hint.cell) : QPoint(-1, -1);
    if (hint.kind == Hint::Kind::NoSolution && !cells.empty())
        about = cells.back();
    // On the candidates, the hint marks those it takes out.
    std::vector<BoardModel::CandidateMark> removed;
    if (fromCandidates) {
        for (const CellDigit &elimination : eliminationsOf(hint))
            removed.push_back({placeOf(elimination.cell), elimination.digit});
    }
    // The tooltip tells the whole sentence; the status bar, which may cut
    // it, its conclusion first.
    m_window.board().showHint(cells, about, QString::fromStdString(hintText(hint, translateUtf8)), removed);
    m_window.statusPanel().setMessage(QString::fromStdString(hintHeadline(hint, translateUtf8)));
    // Hint again places the digit, or puts back the candidate.
    if (hint.kind == Hint::Kind::Placement || (hint.kind == Hint::Kind::MissingCandidate && fromCandidates)) {
        m_shown = hint;
        m_appliesToCandidates = fromCandidates;
    }
}
