// The commands that look at the puzzle on the board without solving it:
// Check and Hint, which work on a worker thread while the window goes on;
// and Esc, which stops a run and cancels what works in the background.

#include "analysis/Hint.h"
#include "analysis/LogicalSolver.h"
#include "analysis/SolutionCounter.h"
#include "analysis/StepText.h"
#include "analysis/Technique.h"
#include "i18n/Translate.h"
#include "puzzle/CellText.h"
#include "ui/BackgroundTask.h"
#include "ui/BoardModel.h"
#include "ui/BoardView.h"
#include "ui/MsgDialogs.h"
#include "ui/RatingTexts.h"
#include "ui/StatusBarPanel.h"
#include "ui/SuMain.h"

#include <QAction>
#include <QFrame>
#include <QPushButton>
#include <QShortcut>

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

} // namespace

void TSuForm::connectAnalysis()
{
    m_analysis = new BackgroundTask(this);
    m_analysis->setFailureHandler([this](std::exception_ptr failure) {
        analysisEnded();
        runGuarded([failure] { std::rethrow_exception(failure); });
    });
    // Hint given again places the hinted digit: the hint on the board must
    // survive until the command sees it.
    connect(itmHint, &QAction::triggered, this, [this] { runGuarded([this] { itmHintClick(); }); });
    m_board.hintChanged.connect([this] {
        if (m_board.hintShown())
            return;
        m_hintDigit = 0;
        StatusPanel->clearMessage();
    });
    // A changed cell leaves Check or Hint looking at a board that is gone.
    m_board.cellsChanged.connect([this] {
        if (m_analysis->busy())
            cancelAnalysis();
    });
    m_escapeStop = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    m_escapeStop->setObjectName(QStringLiteral("escapeStop"));
    m_escapeStop->setContext(Qt::WindowShortcut);
    connect(m_escapeStop, &QShortcut::activated, this, [this] {
        if (m_run.isRunning() || m_generating || m_analysis->busy())
            btnStopClick();
    });
}

void TSuForm::updateAnalysisControls()
{
    // Check and Hint look at the puzzle as the user edits it: not at a
    // run's guesses, and one at a time. Stop and Esc end a run and cancel
    // what works in the background.
    const bool editing = Feld->editorState();
    const bool working = m_analysis->busy();
    itmCheck->setEnabled(editing && !working);
    itmHint->setEnabled(editing && !working);
    btnStop->setEnabled(!editing || working);
    // Esc stops the making of random puzzles also before Stop shows it.
    m_escapeStop->setEnabled(!editing || working || m_generating);
}

void TSuForm::startAnalysis(const char *busyText, BackgroundTask::Work work)
{
    m_analysis->start(std::move(work));
    StatusPanel->setMessage(translate(busyText));
    updateAnalysisControls();
}

void TSuForm::analysisEnded()
{
    StatusPanel->clearMessage();
    updateAnalysisControls();
}

void TSuForm::cancelAnalysis()
{
    if (!m_analysis->busy())
        return;
    m_analysis->cancel();
    analysisEnded();
}

void TSuForm::itmCheckClick()
{
    // During a run the board shows the run's guesses, not the puzzle.
    if (m_run.isRunning() || m_analysis->busy())
        return;
    const BoardPuzzle board = readBoardPuzzle(m_board);
    if (board.badCell >= 0) {
        InfoDialogBeside(this, translate("Check"), erroneousText(board.badCell));
        return;
    }
    if (const std::optional<Clash> clash = findClash(board.values)) {
        const QString text = clashMessage(*clash);
        m_board.showHint({placeOf(clash->first)}, placeOf(clash->second), text);
        InfoDialogBeside(this, translate("Check"), text);
        return;
    }
    startAnalysis(N_(" Checking the puzzle\u2026"), [this, values = board.values](std::stop_token stop) {
        CheckAnswer answer;
        const std::optional<Uniqueness> count = checkUniqueness(values, nullptr, stop);
        if (!count)
            return BackgroundTask::Delivery();
        answer.count = *count;
        if (answer.count == Uniqueness::Unique)
            answer.rating = ratePuzzle(values);
        return BackgroundTask::Delivery([this, answer] {
            analysisEnded();
            // Beside the window, where it hides neither the board nor Solve
            // and the status bar.
            InfoDialogBeside(this, translate("Check"), checkText(answer));
        });
    });
}

void TSuForm::itmHintClick()
{
    if (m_run.isRunning() || m_analysis->busy())
        return;
    if (m_board.hintShown() && m_hintDigit > 0) {
        const QPoint cell = m_board.hintCell();
        // Placing the digit changes the cell, which takes the hint away.
        m_board.SetCellText(cell.x(), cell.y(), QString::number(m_hintDigit));
        return;
    }
    m_board.clearHint();
    const BoardPuzzle board = readBoardPuzzle(m_board);
    if (board.badCell >= 0) {
        const QString text = erroneousText(board.badCell);
        m_board.showHint({}, placeOf(board.badCell), text);
        StatusPanel->setMessage(text);
        return;
    }
    startAnalysis(N_(" Looking for a hint\u2026"), [this, board](std::stop_token stop) {
        std::optional<Hint> hint = nextHint(board.values, board.givens, stop);
        if (!hint)
            return BackgroundTask::Delivery();
        return BackgroundTask::Delivery([this, hint = std::move(*hint)] {
            analysisEnded();
            showHint(hint);
        });
    });
}

void TSuForm::showHint(const Hint &hint)
{
    std::vector<QPoint> cells;
    for (const int cell : hint.cells)
        cells.push_back(placeOf(cell));
    // A clash is about its later digit; a board without a next step or
    // without a single solution about no cell.
    QPoint about = hint.cell >= 0 ? placeOf(hint.cell) : QPoint(-1, -1);
    if (hint.kind == Hint::Kind::NoSolution && !cells.empty())
        about = cells.back();
    // The tooltip tells the whole sentence; the status bar, which may cut
    // it, its conclusion first.
    m_board.showHint(cells, about, QString::fromStdString(hintText(hint, translateUtf8)));
    StatusPanel->setMessage(QString::fromStdString(hintHeadline(hint, translateUtf8)));
    if (hint.kind == Hint::Kind::Placement)
        m_hintDigit = hint.digit;
}
