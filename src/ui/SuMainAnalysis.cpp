// The commands that look at the puzzle on the board without solving it:
// Check and Hint; and Esc, which stops a run.

#include "analysis/Hint.h"
#include "analysis/LogicalSolver.h"
#include "analysis/SolutionCounter.h"
#include "analysis/StepText.h"
#include "analysis/Technique.h"
#include "engine/CellNumber.h"
#include "i18n/Translate.h"
#include "ui/BoardView.h"
#include "ui/MsgDialogs.h"
#include "ui/StatusBarPanel.h"
#include "ui/SuMain.h"

#include <QAction>
#include <QFrame>
#include <QShortcut>

#include <optional>
#include <string>

namespace {

// The board's cells as a puzzle for analysis, read by the run's rules: a
// number 0..9, 0 and blanks for an empty cell. The givens are the digits
// the program put there (a load, a hint), not those the user typed or a run
// wrote.
struct BoardPuzzle
{
    Puzzle values{};
    GivenCells givens{};
    // The first cell, row by row, that holds no such number; -1 for none.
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

BoardPuzzle readBoardPuzzle(const BoardView &board)
{
    BoardPuzzle puzzle;
    for (int cell = 0; cell < 81; ++cell) {
        const QPoint place = placeOf(cell);
        const std::string text = board.GetCellText(place.x(), place.y()).toStdString();
        const std::string_view trimmed = trimCell(text);
        if (trimmed.empty())
            continue;
        const auto number = parseCellNumber(trimmed);
        if (!number || *number < 0 || *number > 9) {
            if (puzzle.badCell < 0)
                puzzle.badCell = cell;
            continue;
        }
        puzzle.values[cell] = static_cast<std::uint8_t>(*number);
        puzzle.givens[cell] = *number != 0 && !board.entered(place.x(), place.y());
    }
    return puzzle;
}

} // namespace

void TSuForm::connectAnalysis()
{
    // Hint given again places the hinted digit: the hint on the board must
    // survive until the command sees it.
    connect(itmHint, &QAction::triggered, this, [this] { runGuarded([this] { itmHintClick(); }); });
    Feld->setHintClearedHandler([this] {
        m_hintDigit = 0;
        StatusPanel->clearMessage();
    });
    m_escapeStop = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    m_escapeStop->setObjectName(QStringLiteral("escapeStop"));
    m_escapeStop->setContext(Qt::WindowShortcut);
    connect(m_escapeStop, &QShortcut::activated, this, [this] {
        if (m_run.isRunning())
            btnStopClick();
    });
}

void TSuForm::itmCheckClick()
{
    // During a run the board shows the run's guesses, not the puzzle.
    if (m_run.isRunning())
        return;
    const BoardPuzzle board = readBoardPuzzle(*Feld);
    QString text;
    if (board.badCell >= 0) {
        text = erroneousText(board.badCell);
    } else {
        switch (checkUniqueness(board.values)) {
        case Uniqueness::None:
            text = translate("The puzzle has no solution.");
            break;
        case Uniqueness::Multiple:
            text = translate("The puzzle has more than one solution.");
            break;
        case Uniqueness::Unique: {
            const Rating rating = ratePuzzle(board.values);
            text = translate("The puzzle has exactly one solution.");
            // A board its digits already fill needs no technique.
            if (rating.stepCount > 0 || rating.needsTrialAndError) {
                const QString tenths = QString::fromStdString(ratingText(rating.tenths));
                const QString level = translate(levelName(rating.level));
                // Beyond the techniques, the hardest step is none of them.
                const QString hardest = rating.needsTrialAndError
                    ? translate("more than the program's techniques")
                    : translate(techniqueName(rating.hardest));
                text += QStringLiteral("\n")
                    + (rating.needsTrialAndError ? translate("Rating: at least %1 (%2)")
                                                 : translate("Rating: %1 (%2)"))
                          .arg(tenths, level)
                    + QStringLiteral("\n") + translate("Hardest technique: %1").arg(hardest);
            }
            break;
        }
        }
    }
    InfoDialog(BottomRightPos(pnlFeld), translate("Check"), text, DialogMonitor::ActiveWindow);
}

void TSuForm::itmHintClick()
{
    if (m_run.isRunning())
        return;
    if (Feld->hintShown() && m_hintDigit > 0) {
        const QPoint cell = Feld->hintCell();
        // Placing the digit changes the cell, which takes the hint away.
        Feld->SetCellText(cell.x(), cell.y(), QString::number(m_hintDigit));
        return;
    }
    Feld->clearHint();
    const BoardPuzzle board = readBoardPuzzle(*Feld);
    if (board.badCell >= 0) {
        const QString text = erroneousText(board.badCell);
        Feld->showHint({}, placeOf(board.badCell), text);
        StatusPanel->setMessage(text);
        return;
    }
    const Hint hint = nextHint(board.values, board.givens);
    const QString text = QString::fromStdString(hintText(hint, translateUtf8));
    std::vector<QPoint> cells;
    for (const int cell : hint.cells)
        cells.push_back(placeOf(cell));
    // A clash is about its later digit; a board without a next step or
    // without a single solution about no cell.
    QPoint about = hint.cell >= 0 ? placeOf(hint.cell) : QPoint(-1, -1);
    if (hint.kind == Hint::Kind::NoSolution && !cells.empty())
        about = cells.back();
    Feld->showHint(cells, about, text);
    StatusPanel->setMessage(text);
    if (hint.kind == Hint::Kind::Placement)
        m_hintDigit = hint.digit;
}
