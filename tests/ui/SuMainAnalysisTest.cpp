// Check, Hint and Esc for Stop in the window.
#include "UiTestSupport.h"
#include "ui/BoardView.h"
#include "ui/MsgDialogs.h"

#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QToolTip>

#include <gtest/gtest.h>

#include <functional>

namespace {

// One solution, rated 1.5; its first step is a hidden single, r9c4=1.
const char EasyPuzzle[] = "....2.........69.........1....7.....2.691.73...3....59..7....6169.3.72.5.5...83..";
// One solution, rated 11.2 through nested forcing chains; its first
// placement needs a pointing pair first.
const char PointingFirst[]
    = "1...5......7..9.3...9..754...4..3.7..6........9.8........79..2......24.3..2......";
// One solution, whose nested forcing chains need more work than a rating
// is given.
const char BeyondTheBound[]
    = "....5.7..4....9.3..8.2..........5.4.3...4.9.....6....15...7..9..68........1.....2";
// 17 clues and a run of about 1.5 million rounds.
const char LongPuzzle[] = "..............1..2..3.2..4.....5..6..1.....2.7..8........7..3....2..6...5.......7";

// Background colours of a shown hint: violet for the cell it is about, blue for the cells that
// support it. For a clash, the first of the two digits is blue and the second violet.
const QColor HintBlue(190, 215, 255);
const QColor HintViolet(200, 160, 255);

// A board without a solution whose digits do not clash: r1c9 can take none.
const char NoSolution[] = "12345678.........9...............................................................";
// A board without a solution that a counter following one digit at a time
// searches for minutes: r4 needs 2, 6 and 8 in two cells.
const char Hostile[] = "...................................4268.........268..............................";

// What a message box showed before it was answered. An empty title means that no box has been seen
// yet, which is what check() waits on.
struct SeenBox
{
    QString title;
    QString text;
    QRect place; // the frame on the screen
};

// Answers the next message box with OK and records it.
void answerNextBox(SeenBox &seen)
{
    // The record is filled through a reference when the box appears, so the caller's SeenBox has
    // to live until then.
    onNextModal([&seen](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        // Another kind of modal window is left unanswered and leaves the record empty.
        if (!box)
            return;
        // Recorded before the click, which closes the box.
        seen = {box->windowTitle(), box->text(), box->frameGeometry()};
        box->button(QMessageBox::Ok)->click();
    });
}

// Opens a fresh window for each test and gives short ways to type, to trigger commands and to read
// colours. Check and Hint answer later, from a worker, so tests go through check() and hint(),
// which wait for the answer.
class AnalysisCommands : public ::testing::Test
{
protected:
    // Typed keys and shortcuts reach the window only while it is active, so a test does not start
    // without that.
    void SetUp() override { ASSERT_TRUE(m_window.active); }

    TSuForm &form() { return *m_window.form; }
    BoardView &board() { return *controlsOf(form()).Feld; }
    BoardModel &cells() { return board().board(); }
    // Renders the board anew and reads a pixel just inside the cell's lower left corner, away from
    // the digit in the middle, so that the result is the background and not ink.
    QColor background(int col, int row)
    {
        return QColor(
            board().grab().toImage().pixel(board().cellRect(col, row).bottomLeft() + QPoint(1, -1)));
    }
    void typeAt(int col, int row, const QString &digit)
    {
        board().setCurrentCell(col, row);
        QTest::keyClicks(board().editor(), digit);
    }
    QAction *item(const char *name) { return WindowControls::find<QAction>(form(), name); }
    // Gives Hint and waits for its answer.
    void hint()
    {
        // Expects that no hint is shown at the call: a hint on the board would make this trigger
        // place the digit instead of looking for a new one. A timeout leaves just this helper; the
        // test goes on and fails on its own checks.
        item("itmHint")->trigger();
        ASSERT_TRUE(waitUntil([&] { return cells().hintShown(); }));
    }
    // Gives Check and waits for its box, which it answers.
    SeenBox check()
    {
        SeenBox seen;
        // Set up before the trigger, because the box opens as soon as the worker is done and holds
        // everything up until it is answered.
        answerNextBox(seen);
        item("itmCheck")->trigger();
        EXPECT_TRUE(waitUntil([&] { return !seen.title.isEmpty(); }));
        return seen;
    }

    // New, then the puzzle typed cell by cell as the user types it.
    void btnNewAndType(const char *puzzle)
    {
        controlsOf(form()).itmNew->trigger();
        // Counts row by row: i = 76 is column 4 and row 8, that is r9c5. Dots are skipped, as New
        // has emptied the cells.
        for (int i = 0; i < 81; ++i) {
            if (puzzle[i] != '.')
                typeAt(i % 9, i / 9, QString(QLatin1Char(puzzle[i])));
        }
    }

    TestWindow m_window;
};

// A board and the exact text that Check must show for it. A line of 81 characters can hold one
// digit per cell, so longer cell text has to be given separately.
struct CheckCase
{
    const char *name;
    const char *puzzle;
    const char *text;
    // A cell, row by row, that holds other text than the puzzle's; -1 for none.
    int otherCell = -1;
    const char *otherText = "";
};

class CheckTest : public AnalysisCommands, public ::testing::WithParamInterface<CheckCase>
{ };

TEST_P(CheckTest, tellsTheSolutionsBesideTheWindowAndChangesNoCell)
{
    // The box stands inside the screen, right of the window.
    form().move(0, 0);
    putBoardLine(board(), GetParam().puzzle);
    // Done after the whole line is put, which would otherwise overwrite it; the snapshot below
    // then includes it.
    if (GetParam().otherCell >= 0)
        cells().SetCellText(GetParam().otherCell % 9, GetParam().otherCell / 9, GetParam().otherText);
    const QString before = boardLine(board());
    const SeenBox seen = check();
    EXPECT_EQ(seen.title, "Check");
    EXPECT_EQ(seen.text.toStdString(), GetParam().text);
    EXPECT_EQ(boardLine(board()), before);
    // The box must cover no part of the window, so that the board can still be seen; with the
    // window at the screen's left, the room is on its right.
    EXPECT_FALSE(seen.place.intersects(form().frameGeometry()));
    EXPECT_GT(seen.place.left(), form().frameGeometry().right());
}

// The cases cover each kind of answer: a rating, a lower limit where rating gives up, several
// solutions, none, and boards that break the rules. A clash is named as an error rather than
// counted as no solution; in NoSolution nothing clashes, but r1c9 could only be 9, which r2c9
// already holds. The last case puts "12" into cell 2 * 9 + 4 = 22, which is r3c5.
INSTANTIATE_TEST_SUITE_P(Cases, CheckTest,
    ::testing::Values(
        CheckCase{"unique", EasyPuzzle,
            "The puzzle has exactly one solution.\nRating: 1.5 (easy)\nHardest technique: Hidden "
            "Single in a column"},
        CheckCase{"nestedChains", PointingFirst,
            "The puzzle has exactly one solution.\nRating: 11.2 (extreme)\nHardest technique: Dynamic "
            "Forcing Chain (+ Dynamic Forcing Chains)"},
        CheckCase{"beyondTheTechniques", BeyondTheBound,
            "The puzzle has exactly one solution.\nRating: at least 12.0 (extreme)\nHardest technique: "
            "more than the program's techniques"},
        CheckCase{"several",
            ".................................................................................",
            "The puzzle has more than one solution."},
        CheckCase{"none", NoSolution, "The puzzle has no solution."},
        CheckCase{"clash",
            "..7.....7........................................................................",
            "The puzzle is erroneous: 7 twice in r1."},
        CheckCase{"erroneous", EasyPuzzle, "The puzzle is erroneous: r3c5 holds no digit from 1 to 9.",
            2 * 9 + 4, "12"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(AnalysisCommands, checkNearTheScreensRightEdgeStandsLeftOfTheWindow)
{
    const QRect screen = form().screen()->availableGeometry();
    // Leaves a single pixel between the window and the screen's right edge, so there is no room
    // for the box on that side.
    form().move(screen.right() - form().frameGeometry().width(), screen.top() + 40);
    putBoardLine(board(), EasyPuzzle);
    const SeenBox seen = check();
    EXPECT_TRUE(screen.contains(seen.place));
    EXPECT_FALSE(seen.place.intersects(form().frameGeometry()));
}

TEST_F(AnalysisCommands, clashingDigitsAreNamedAndMarkedByCheckAndHint)
{
    putBoardLine(
        board(), "..7.....7........................................................................");
    const SeenBox seen = check();
    EXPECT_EQ(seen.text, "The puzzle is erroneous: 7 twice in r1.");
    EXPECT_EQ(background(2, 0), HintBlue);
    EXPECT_EQ(background(8, 0), HintViolet);
    // Check has already coloured the cells. Clearing them makes sure that the colours and the wait
    // in hint() below are answered by Hint itself.
    cells().clearHint();
    hint();
    EXPECT_EQ(statusOf(form()), "The puzzle is erroneous: 7 twice in r1.");
    EXPECT_EQ(background(2, 0), HintBlue);
    EXPECT_EQ(background(8, 0), HintViolet);
}

TEST_F(AnalysisCommands, menuEntriesHaveTheirOwnAccessKeysAndShortcuts)
{
    // The separator is an action too, with an empty text, so Check is at index 3 and Hint at 4.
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
    putBoardLine(board(), EasyPuzzle);
    // This local name hides the fixture's hint(), hence the this-> on the first call.
    QAction *hint = WindowControls::find<QAction>(form(), "itmHint");
    // A reference to the live run state, while counts below is a copy of its values; comparing the
    // two later shows that a hint does not touch the run's counters.
    const auto &run = stateOf(form()).run;
    const auto counts = std::tuple(run.TCount, run.BCount, run.CCount);
    this->hint();
    EXPECT_EQ(statusOf(form()), "r9c4=1 by Hidden Single in a box (1 in b8)");
    EXPECT_EQ(background(3, 8), HintViolet);
    EXPECT_EQ(background(4, 7), HintBlue); // box 8
    EXPECT_EQ(background(0, 0), QColor(Qt::white));
    EXPECT_EQ(cells().GetCellText(3, 8), "");
    EXPECT_EQ(counts, std::tuple(run.TCount, run.BCount, run.CCount));
    // Hint colours are kept apart from the cell marks, so these must all still be 0.
    for (int cell = 0; cell < 81; ++cell)
        EXPECT_EQ(cells().GetCellMark(cell % 9, cell / 9), 0);

    // The second time Hint places the digit at once, so there is no waiting here; placing it also
    // takes the colours and the status text away.
    hint->trigger();
    EXPECT_EQ(cells().GetCellText(3, 8), "1");
    EXPECT_EQ(background(3, 8), QColor(Qt::white));
    EXPECT_EQ(background(4, 7), QColor(Qt::white));
    EXPECT_EQ(statusOf(form()), "");
}

// The same hint is worded in two orders: the status bar begins with the result, r8c2=7, while the
// tooltip follows the reasoning from the pointing pair to the placement. Column 1 and row 7,
// counted from 0, are that r8c2.
TEST_F(AnalysisCommands, hintTellsItsConclusionFirstAndTheWholeSentenceInTheTooltip)
{
    putBoardLine(board(), PointingFirst);
    hint();
    // What the status bar cuts off is the least important part.
    EXPECT_EQ(statusOf(form()), "r8c2=7 by Hidden Single in a row (7 in r8), after Pointing (7 in b4, c1)");
    EXPECT_EQ(background(1, 7), HintViolet);
    const QPoint inside = board().cellRect(1, 7).center();
    // Sent straight to the board, so the test need not move the mouse or wait for the hover delay.
    // The event carries the place both within the board and on the screen.
    QHelpEvent help(QEvent::ToolTip, inside, board().mapToGlobal(inside));
    QApplication::sendEvent(&board(), &help);
    EXPECT_EQ(QToolTip::text(), "After Pointing (7 in b4, c1): Hidden Single in a row: 7 in r8 => r8c2=7");
}

TEST_F(AnalysisCommands, hintFindsTheTypedDigitThatContradictsTheSolution)
{
    putBoardLine(board(), EasyPuzzle);
    // r1c1 is 3 in the solution.
    typeAt(0, 0, QStringLiteral("5"));
    // The solution's first row begins 3 6, so this digit is right and the hint must name r1c1
    // alone.
    typeAt(1, 0, QStringLiteral("6"));
    hint();
    EXPECT_EQ(statusOf(form()), "r1c1=5 does not fit the puzzle's solution.");
    EXPECT_EQ(background(0, 0), HintViolet);
    // Hint points at the wrong digit but leaves it for the user to change.
    EXPECT_EQ(cells().GetCellText(0, 0), "5");
}

TEST_F(AnalysisCommands, aDigitARunWroteIsNoGiven)
{
    putBoardLine(board(), EasyPuzzle);
    // A stopped run leaves its guesses on the board.
    hostOf(form()).SetCellText(0, 0, "5");
    hint();
    EXPECT_EQ(statusOf(form()), "r1c1=5 does not fit the puzzle's solution.");
}

TEST_F(AnalysisCommands, aPuzzleTypedThenLoadedFromItsFileHasItsGivensBack)
{
    // Typing first puts the same digits on the board as the file holds. Loading must still make
    // them givens, or the wrong 5 typed afterwards could not be told from them.
    btnNewAndType(EasyPuzzle);
    QTemporaryDir folder;
    QFile file(folder.filePath("easy.sud"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (int row = 0; row < 9; ++row) {
        // Nine fields joined by commas, an empty cell being an empty field: the first row becomes
        // ",,,,2,,,,".
        QByteArray line;
        for (int col = 0; col < 9; ++col)
            line += QByteArray(col > 0 ? "," : "")
                + (EasyPuzzle[row * 9 + col] == '.' ? "" : QByteArray(1, EasyPuzzle[row * 9 + col]));
        file.write(line + "\r\n");
    }
    // Writes the buffered text out before the program opens the file.
    file.close();
    // Queued before the command, which takes this file name as the answer to its file dialog.
    m_window.dialogs->answers.append(file.fileName());
    controlsOf(form()).itmLoad->trigger();
    // r1c1 is 3 in the solution.
    typeAt(0, 0, QStringLiteral("5"));
    typeAt(1, 0, QStringLiteral("6"));
    hint();
    EXPECT_EQ(statusOf(form()), "r1c1=5 does not fit the puzzle's solution.");
}

TEST_F(AnalysisCommands, theHintedCellExplainsTheHintInItsTooltip)
{
    putBoardLine(board(), EasyPuzzle);
    hint();
    const QPoint inside = board().cellRect(3, 8).center();
    QHelpEvent help(QEvent::ToolTip, inside, board().mapToGlobal(inside));
    QApplication::sendEvent(&board(), &help);
    EXPECT_EQ(QToolTip::text(), "Hidden Single in a box: 1 in b8 => r9c4=1");
}

TEST_F(AnalysisCommands, anEditOrACommandTakesTheHintAwayAndBringsTheRunsTextBack)
{
    putBoardLine(board(), EasyPuzzle);
    hint();
    // The 3 is right for r1c1, which shows that a correct edit takes the hint away as well.
    typeAt(0, 0, QStringLiteral("3"));
    EXPECT_EQ(background(3, 8), QColor(Qt::white));
    EXPECT_EQ(statusOf(form()), "");
    // Hint given after the edit shows a hint again rather than placing.
    hint();
    // Kept now, because the run below removes the hint; x is the column and y the row.
    const QPoint cell = cells().hintCell();
    EXPECT_EQ(cells().GetCellText(cell.x(), cell.y()), "");
    controlsOf(form()).itmStart->trigger();
    EXPECT_FALSE(cells().hintShown());
    // The trigger returns when the run is over, so the board is already full here.
    EXPECT_FALSE(boardLine(board()).contains('.'));
    EXPECT_EQ(background(cell.x(), cell.y()), QColor(Qt::white));
}

TEST_F(AnalysisCommands, escapeStopsARunAndOnlyARun)
{
    auto *escape = WindowControls::find<QShortcut>(form(), "escapeStop");
    EXPECT_FALSE(escape->isEnabled());
    // Needs a run that is still going when the timer below fires after 20 ms.
    putBoardLine(board(), LongPuzzle);
    // Armed before Start, because the click on Start returns only when the run has ended; the
    // checks and the key happen inside that run.
    QTimer::singleShot(20, &form(), [&] {
        EXPECT_TRUE(escape->isEnabled());
        // Check and Hint would look at the run's guesses.
        EXPECT_FALSE(item("itmCheck")->isEnabled());
        EXPECT_FALSE(item("itmHint")->isEnabled());
        QTest::keyClick(&board(), Qt::Key_Escape);
    });
    controlsOf(form()).btnStart->click();
    EXPECT_EQ(statusOf(form()), " Solving cancelled by user");
    EXPECT_FALSE(escape->isEnabled());
    EXPECT_TRUE(item("itmCheck")->isEnabled());
    EXPECT_TRUE(item("itmHint")->isEnabled());
}

// How the user ends a Check or a Hint that works on the worker.
struct CancelCase
{
    const char *name;
    const char *command;
    // Runs directly after the command is given, while the worker is still searching.
    std::function<void(TSuForm &)> cancel;
};

class AnalysisCancelTest : public AnalysisCommands, public ::testing::WithParamInterface<CancelCase>
{ };

TEST_P(AnalysisCancelTest, theWindowGoesOnWhileTheAnalysisWorksAndTheUserCancelsIt)
{
    putBoardLine(board(), Hostile);
    // A box that a cancelled Check would still show is closed and noted; the
    // watch ends with the test.
    QString seen;
    QTimer watch;
    // Polls instead of using answerNextBox, since in a passing test no box comes at all, and one
    // that came unanswered would block the test.
    QObject::connect(&watch, &QTimer::timeout, [&seen] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            seen = box->text();
            box->close();
        }
    });
    watch.start(5);
    // The command returns at once and says that it works.
    item(GetParam().command)->trigger();
    const QString busy = std::string(GetParam().command) == "itmCheck" ? " Checking the puzzle\u2026"
                                                                       : " Looking for a hint\u2026";
    EXPECT_EQ(statusOf(form()), busy);
    EXPECT_FALSE(item("itmCheck")->isEnabled());
    EXPECT_FALSE(item("itmHint")->isEnabled());
    EXPECT_TRUE(controlsOf(form()).btnStop->isEnabled());
    EXPECT_TRUE(WindowControls::find<QShortcut>(form(), "escapeStop")->isEnabled());
    // The checks after this do not wait: cancelling has to free the commands and clear the status
    // text at once, even if the worker needs longer to stop.
    GetParam().cancel(form());
    EXPECT_EQ(statusOf(form()), "");
    EXPECT_TRUE(item("itmCheck")->isEnabled());
    EXPECT_TRUE(item("itmHint")->isEnabled());
    EXPECT_FALSE(controlsOf(form()).btnStop->isEnabled());
    // Lets an answer that the worker had already queued arrive; it must be dropped, so neither a
    // box nor a hint may appear.
    QCoreApplication::processEvents();
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_FALSE(cells().hintShown());
}

// Escape is sent to the cell editor, where a user's keys go, so it must work as a shortcut from
// there. Typing a digit and New cancel too, because the board being analysed is then no longer the
// one shown.
INSTANTIATE_TEST_SUITE_P(Cases, AnalysisCancelTest,
    ::testing::Values(
        CancelCase{"escCancelsCheck", "itmCheck",
            [](TSuForm &form) { QTest::keyClick(controlsOf(form).Feld->editor(), Qt::Key_Escape); }},
        CancelCase{"stopCancelsHint", "itmHint", [](TSuForm &form) { controlsOf(form).btnStop->click(); }},
        CancelCase{"escCancelsHint", "itmHint",
            [](TSuForm &form) { QTest::keyClick(controlsOf(form).Feld->editor(), Qt::Key_Escape); }},
        CancelCase{"aTypedDigitCancelsCheck", "itmCheck",
            [](TSuForm &form) {
                // r1c1 is empty in this puzzle, so the typed 5 is a real change of the board.
                controlsOf(form).Feld->setCurrentCell(0, 0);
                QTest::keyClicks(controlsOf(form).Feld->editor(), "5");
            }},
        CancelCase{"newCancelsHint", "itmHint", [](TSuForm &form) { controlsOf(form).itmNew->trigger(); }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(AnalysisCommands, closingTheWindowDuringAnAnalysisClosesIt)
{
    putBoardLine(board(), Hostile);
    item("itmCheck")->trigger();
    // close() gives true when the window accepts it, so a search that would go on for minutes must
    // neither refuse nor hold up the closing. The fixture then destroys the window with the
    // analysis barely begun.
    EXPECT_TRUE(form().close());
}

} // namespace
