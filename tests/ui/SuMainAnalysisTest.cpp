// Check, Hint and Esc for Stop in the window.
#include "UiTestSupport.h"
#include "ui/BoardView.h"
#include "ui/MsgDialogs.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

// One solution, rated 1.5; its first step is a hidden single, r9c4=1.
const char EasyPuzzle[] = "....2.........69.........1....7.....2.691.73...3....59..7....6169.3.72.5.5...83..";
// One solution, beyond the techniques; its first placement needs a pointing
// pair first.
const char PointingFirst[]
    = "1...5......7..9.3...9..754...4..3.7..6........9.8........79..2......24.3..2......";
// 17 clues and a run of about 1.5 million rounds.
const char LongPuzzle[] = "..............1..2..3.2..4.....5..6..1.....2.7..8........7..3....2..6...5.......7";

// Violet is expected on the cell that a hint is about and blue on another cell of the same box.
// The tests compare rendered pixels with these values exactly.
const QColor HintBlue(190, 215, 255);
const QColor HintViolet(200, 160, 255);

// Index i runs row by row: i = 75 gives column 3 and row 8, the cell a message calls r9c4. The
// string needs 81 characters. A point empties its cell, so digits from before do not survive.
void PutPuzzle(BoardView &board, const char *puzzle)
{
    for (int i = 0; i < 81; ++i)
        board.SetCellText(i % 9, i / 9, puzzle[i] == '.' ? QString() : QString(QLatin1Char(puzzle[i])));
}

// Reverses PutPuzzle while each cell holds at most one character. A cell with "12" makes the text
// 82 characters long, which still serves to compare the board before and after a command.
QString BoardText(const BoardView &board)
{
    QString text;
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col)
            text += board.GetCellText(col, row).isEmpty() ? QStringLiteral(".") : board.GetCellText(col, row);
    }
    return text;
}

struct SeenBox
{
    QString title;
    QString text;
    QPoint position;
};

// Answers the next message box with OK and records it.
void AnswerNextBox(SeenBox &seen)
{
    // The answer has to be set up before the command that opens the box, because the command does
    // not go on while a modal box waits.
    OnNextModal([&seen](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box)
            return;
        // The values are copied before the click ends the box, so that the test can check them
        // after the command.
        seen = {box->windowTitle(), box->text(), box->pos()};
        box->button(QMessageBox::Ok)->click();
    });
}

class AnalysisCommands : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(window.active); }

    TSuForm &form() { return *window.form; }
    BoardView &board() { return *controlsOf(form()).Feld; }
    QColor background(int col, int row)
    {
        // The pixel lies one step inside the bottom left corner, where the ink of a digit in the
        // middle of the cell does not disturb the reading.
        return QColor(
            board().grab().toImage().pixel(board().cellRect(col, row).bottomLeft() + QPoint(1, -1)));
    }
    void typeAt(int col, int row, const QString &digit)
    {
        // The editor belongs to the current cell, so the cell must be chosen before the keys are
        // sent.
        board().setCurrentCell(col, row);
        QTest::keyClicks(board().editor(), digit);
    }

    TestWindow window;
};

struct CheckCase
{
    // Names the test and also selects the extra step of the "erroneous" case, so that name must
    // match in both places.
    const char *name;
    const char *puzzle;
    const char *text;
};

// AnalysisCommands already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class CheckTest : public AnalysisCommands, public ::testing::WithParamInterface<CheckCase>
{ };

TEST_P(CheckTest, tellsTheSolutionsBesideTheBoardAndChangesNoCell)
{
    // The box stands inside the screen.
    form().move(0, 0);
    PutPuzzle(board(), GetParam().puzzle);
    if (std::string(GetParam().name) == "erroneous")
        board().SetCellText(4, 2, QStringLiteral("12"));
    // Read after the faulty text is in place, so the comparison below covers that cell too.
    const QString before = BoardText(board());
    SeenBox seen;
    AnswerNextBox(seen);
    // The separator counts as an action: Start is 0, Reset 1, the separator 2, Check 3 and Hint 4.
    controlsOf(form()).itmSolve->actions().at(3)->trigger();
    EXPECT_EQ(seen.title, "Check");
    EXPECT_EQ(seen.text.toStdString(), GetParam().text);
    EXPECT_EQ(BoardText(board()), before);
    EXPECT_EQ(seen.position, BottomRightPos(controlsOf(form()).pnlFeld));
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckTest,
    ::testing::Values(
        CheckCase{"unique", EasyPuzzle,
            "The puzzle has exactly one solution.\nRating: 1.5 (easy)\nHardest technique: Hidden "
            "Single in a column"},
        CheckCase{"beyondTheTechniques", PointingFirst,
            "The puzzle has exactly one solution.\nRating: at least 9.0 (extreme)\nHardest technique: "
            "more than the program's techniques"},
        CheckCase{"several",
            ".................................................................................",
            "The puzzle has more than one solution."},
        CheckCase{"none", "22...............................................................................",
            "The puzzle has no solution."},
        CheckCase{"erroneous", EasyPuzzle, "The puzzle is erroneous: r3c5 holds no digit from 1 to 9."}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(AnalysisCommands, menuEntriesHaveTheirOwnAccessKeysAndShortcuts)
{
    const auto actions = controlsOf(form()).itmSolve->actions();
    QStringList texts;
    for (QAction *action : actions)
        texts << action->text();
    EXPECT_EQ(texts, QStringList({"&Start", "&Reset", "", "&Check", "&Hint"}));
    EXPECT_EQ(actions.at(3)->shortcut(), QKeySequence("Ctrl+K"));
    EXPECT_EQ(actions.at(4)->shortcut(), QKeySequence("Ctrl+H"));
}

TEST_F(AnalysisCommands, hintMarksItsCellsExplainsItAndPlacesItsDigitWhenGivenAgain)
{
    PutPuzzle(board(), EasyPuzzle);
    QAction *hint = WindowControls::find<QAction>(form(), "itmHint");
    const auto &run = stateOf(form()).run;
    // The tuple copies the counters, while run is a reference. The comparison below therefore sets
    // the old values against the live ones and shows that a hint starts no run.
    const auto counts = std::tuple(run.TCount, run.BCount, run.CCount);
    hint->trigger();
    // Box 8 has four empty cells besides r9c4 that could matter for 1: row 7 is closed by the 1 in
    // r7c9, and r8c5 and r9c5 by the 1 in r5c5. That leaves r9c4, which is column 3, row 8 for the
    // board.
    const QString sentence = "Hidden Single in a box: 1 in b8 => r9c4=1";
    EXPECT_EQ(statusOf(form()), sentence);
    EXPECT_EQ(background(3, 8), HintViolet);
    EXPECT_EQ(background(4, 7), HintBlue); // box 8
    EXPECT_EQ(background(0, 0), QColor(Qt::white));
    EXPECT_EQ(board().GetCellText(3, 8), "");
    EXPECT_EQ(counts, std::tuple(run.TCount, run.BCount, run.CCount));
    // The hint's colours do not come from the cell marks, which a run uses for its own display.
    for (int cell = 0; cell < 81; ++cell)
        EXPECT_EQ(board().GetCellMark(cell % 9, cell / 9), 0);

    hint->trigger();
    EXPECT_EQ(board().GetCellText(3, 8), "1");
    EXPECT_EQ(background(3, 8), QColor(Qt::white));
    EXPECT_EQ(background(4, 7), QColor(Qt::white));
    EXPECT_EQ(statusOf(form()), "");
}

TEST_F(AnalysisCommands, hintNamesTheEliminationsBeforeItsPlacement)
{
    // In box 4 the 7 fits only r5c1 and r6c1, so it leaves the rest of column 1. Row 8 then has
    // r8c2 as its one place for 7; without that step r8c1 would compete.
    PutPuzzle(board(), PointingFirst);
    WindowControls::find<QAction>(form(), "itmHint")->trigger();
    EXPECT_EQ(statusOf(form()), "After Pointing (7 in b4, c1): Hidden Single in a row: 7 in r8 => r8c2=7");
    EXPECT_EQ(background(1, 7), HintViolet);
}

TEST_F(AnalysisCommands, hintFindsTheTypedDigitThatContradictsTheSolution)
{
    PutPuzzle(board(), EasyPuzzle);
    // r1c1 is 3 in the solution.
    typeAt(0, 0, QStringLiteral("5"));
    // A second typed digit follows, yet the hint is expected to name r1c1.
    typeAt(1, 0, QStringLiteral("6"));
    WindowControls::find<QAction>(form(), "itmHint")->trigger();
    EXPECT_EQ(statusOf(form()), "r1c1=5 does not fit the puzzle's solution.");
    EXPECT_EQ(background(0, 0), HintViolet);
    EXPECT_EQ(board().GetCellText(0, 0), "5");
}

TEST_F(AnalysisCommands, aDigitARunWroteIsNoGiven)
{
    PutPuzzle(board(), EasyPuzzle);
    // A stopped run leaves its guesses on the board.
    hostOf(form()).SetCellText(0, 0, "5");
    // The 5 came through the host and not through the editor. Hint must still measure it against
    // the solution of the puzzle's givens.
    WindowControls::find<QAction>(form(), "itmHint")->trigger();
    EXPECT_EQ(statusOf(form()), "r1c1=5 does not fit the puzzle's solution.");
}

TEST_F(AnalysisCommands, theHintedCellExplainsTheHintInItsTooltip)
{
    PutPuzzle(board(), EasyPuzzle);
    WindowControls::find<QAction>(form(), "itmHint")->trigger();
    const QPoint inside = board().cellRect(3, 8).center();
    // The event is sent by hand, so no pointer movement or tooltip delay is involved. It needs the
    // position both in the board and on the screen.
    QHelpEvent help(QEvent::ToolTip, inside, board().mapToGlobal(inside));
    QApplication::sendEvent(&board(), &help);
    EXPECT_EQ(QToolTip::text(), "Hidden Single in a box: 1 in b8 => r9c4=1");
}

TEST_F(AnalysisCommands, anEditOrACommandTakesTheHintAwayAndBringsTheRunsTextBack)
{
    PutPuzzle(board(), EasyPuzzle);
    QAction *hint = WindowControls::find<QAction>(form(), "itmHint");
    hint->trigger();
    // 3 is the right digit for r1c1, so the puzzle keeps its solution and the next Hint has
    // something to show.
    typeAt(0, 0, QStringLiteral("3"));
    EXPECT_EQ(background(3, 8), QColor(Qt::white));
    EXPECT_EQ(statusOf(form()), "");
    // Hint given after the edit shows a hint again rather than placing.
    hint->trigger();
    ASSERT_TRUE(board().hintShown());
    // The cell is read now because Start removes the hint, and its background is checked after the
    // run.
    const QPoint cell = board().hintCell();
    EXPECT_EQ(board().GetCellText(cell.x(), cell.y()), "");
    controlsOf(form()).itmStart->trigger();
    EXPECT_FALSE(board().hintShown());
    EXPECT_FALSE(BoardText(board()).contains('.'));
    EXPECT_EQ(background(cell.x(), cell.y()), QColor(Qt::white));
}

TEST_F(AnalysisCommands, escapeStopsARunAndOnlyARun)
{
    auto *escape = WindowControls::find<QShortcut>(form(), "escapeStop");
    EXPECT_FALSE(escape->isEnabled());
    PutPuzzle(board(), LongPuzzle);
    // The click on Start below does not return until the run has ended, so Esc has to come from a
    // timer that fires while the run handles events.
    QTimer::singleShot(20, &form(), [&] {
        EXPECT_TRUE(escape->isEnabled());
        QTest::keyClick(&board(), Qt::Key_Escape);
    });
    controlsOf(form()).btnStart->click();
    EXPECT_EQ(statusOf(form()), " Solving cancelled by user");
    EXPECT_FALSE(escape->isEnabled());
}

} // namespace
