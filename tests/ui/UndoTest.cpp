// Undo and redo of the board's steps, and the history behind them.
#include "UiTestSupport.h"
#include "engine/CellMark.h"
#include "ui/BoardHistory.h"
#include "ui/BoardModel.h"
#include "ui/BoardView.h"
#include "ui/StatusBarPanel.h"
#include "ui/SuMain.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// qqwing, one solution, solved in a few rounds; Hint's first step is r9c4=1.
const char EasyPuzzle[] = "....2.........69.........1....7.....2.691.73...3....59..7....6169.3.72.5.5...83..";
// 17 clues, about 1.5 million rounds: a run that lasts.
const char LongPuzzle[] = "..............1..2..3.2..4.....5..6..1.....2.7..8........7..3....2..6...5.......7";
// One string of 81 characters, row by row with "." for an empty cell, the same form boardLine
// returns.
const char Pasted[] = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";

QAction *item(const TSuForm &form, const char *name)
{
    return WindowControls::find<QAction>(form, name);
}

// What a step of the board changes, as the window shows it.
struct Shown
{
    QString board;
    // The mark numbers of all 81 cells, joined row by row without separators.
    QString marks;
    QString label;
    QString labelTip;
    QString comment;
    QString textName;
    bool dataLoaded = false;
    bool resetEnabled = false;
    QString status;

    // The defaulted comparison takes in each field, so a new field counts in the tests at once,
    // but shownBy must fill it and PrintTo must print it.
    friend bool operator==(const Shown &, const Shown &) = default;
};

// GoogleTest finds this overload through the namespace of Shown, so it has to stay beside the
// type; a failed comparison then prints readable text.
void PrintTo(const Shown &s, std::ostream *os)
{
    *os << s.board.toStdString() << " marks " << s.marks.toStdString() << " label '" << s.label.toStdString()
        << "' tip '" << s.labelTip.toStdString() << "' comment '" << s.comment.toStdString() << "' file '"
        << s.textName.toStdString() << "' loaded " << s.dataLoaded << " reset " << s.resetEnabled
        << " status '" << s.status.toStdString() << "'";
}

// Copies everything into a value, so a snapshot taken before a command stays as it was while the
// window changes.
Shown shownBy(TSuForm &form)
{
    Shown shown;
    shown.board = boardLine(form);
    // The index runs along the rows: cell 13 is column 4, row 1.
    for (int cell = 0; cell < 81; ++cell)
        shown.marks += QString::number(boardOf(form).GetCellMark(cell % 9, cell / 9));
    shown.label = controlsOf(form).lblFile->text();
    shown.labelTip = controlsOf(form).lblFile->toolTip();
    shown.comment = stateOf(form).Comment;
    shown.textName = stateOf(form).TextName;
    shown.dataLoaded = stateOf(form).DataLoaded;
    shown.resetEnabled = controlsOf(form).btnReset->isEnabled();
    shown.status = statusOf(form);
    return shown;
}

// GoogleTest builds a new object for each test, so each one starts with its own window, settings
// folder and folder of puzzle files.
class UndoTest : public ::testing::Test
{
public:
    // A fatal failure here keeps the test body from running against a window that never became
    // active.
    void SetUp() override { ASSERT_TRUE(window.active); }

    TSuForm &form() { return *window.form; }
    QString fixture(const char *name, const QByteArray &bytes)
    {
        // The file closes when this function returns, which writes out the buffered bytes before a
        // load can read them. A second call with the same name replaces the content.
        QFile file(files.filePath(QLatin1String(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    void load(const QString &fileName)
    {
        // The answer must be queued before the action is triggered, because the scripted dialog
        // takes it when asked and would answer Cancel from an empty queue.
        window.dialogs->answers.append(fileName);
        controlsOf(form()).itmLoad->trigger();
    }
    void undo() { item(form(), "undoItem")->trigger(); }
    void redo() { item(form(), "redoItem")->trigger(); }
    void typeAt(int col, int row, const QString &digits)
    {
        // The cell is chosen first, since the keys go to the one editor of the board and not to a
        // cell.
        controlsOf(form()).Feld->setCurrentCell(col, row);
        QTest::keyClicks(controlsOf(form()).Feld->editor(), digits);
    }

    TestWindow window;
    QTemporaryDir files;
};

// A command that changes the board, given after a loaded file, a digit
// typed into it and a solved board of another file.
struct StepCase
{
    // Also becomes part of the test's name, so it must be unique and made of letters and digits.
    const char *name;
    // Has to change something in Shown and amount to one step, because the test calls undo once
    // and expects the earlier state.
    std::function<void(UndoTest &)> command;
    // What comes before the command, if anything.
    std::function<void(UndoTest &)> prepare = {};
};

void PrintTo(const StepCase &c, std::ostream *os)
{
    *os << c.name;
}

class UndoOfEachStep : public UndoTest, public ::testing::WithParamInterface<StepCase>
{ };

// Undo brings back the board and what goes with it as they were before the
// command; Redo as they were after it.
TEST_P(UndoOfEachStep, bringsBackTheBoardAndWhatGoesWithItAndRedoTheStep)
{
    load(fixture("first.sud", "; First\r\n1,2\r\n"));
    // The typed digit makes the board differ from the file, so an undo that merely read the file
    // again would not pass.
    typeAt(4, 4, "7");
    if (GetParam().prepare)
        GetParam().prepare(*this);
    // Taken after prepare, so the steps made there belong to the state that undo must bring back.
    const Shown before = shownBy(form());
    GetParam().command(*this);
    const Shown after = shownBy(form());
    // Without a visible change the comparisons below would hold even if undo and redo did nothing.
    ASSERT_NE(after, before);
    ASSERT_TRUE(item(form(), "undoItem")->isEnabled());
    undo();
    EXPECT_EQ(shownBy(form()), before);
    EXPECT_TRUE(item(form(), "redoItem")->isEnabled());
    redo();
    EXPECT_EQ(shownBy(form()), after);
    EXPECT_FALSE(item(form(), "redoItem")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Cases, UndoOfEachStep,
    ::testing::Values(StepCase{"aTypedDigit", [](UndoTest &t) { t.typeAt(0, 5, "3"); }},
        StepCase{"new", [](UndoTest &t) { controlsOf(t.form()).itmNew->trigger(); }},
        StepCase{
            "load", [](UndoTest &t) { t.load(t.fixture("second.sud", "; Second\r\n,,,4,5,6\r\n,,9\r\n")); }},
        StepCase{"aRecentFile", [](UndoTest &t) { controlsOf(t.form()).itmList->actions().at(1)->trigger(); },
            [](UndoTest &t) {
                // The command picks index 1 of the recent files, so a second file has to be loaded
                // before it.
                t.load(t.fixture("second.sud", "; Second\r\n,,,4\r\n"));
                t.typeAt(8, 8, "2");
            }},
        // The file has one row, which Reset reads again.
        StepCase{"reset", [](UndoTest &t) { controlsOf(t.form()).itmReset->trigger(); },
            [](UndoTest &t) { t.typeAt(5, 0, "8"); }},
        StepCase{"paste",
            [](UndoTest &t) {
                QGuiApplication::clipboard()->setText(QLatin1String(Pasted));
                item(t.form(), "pastePuzzleItem")->trigger();
            }},
        StepCase{"aRandomPuzzle",
            [](UndoTest &t) {
                item(t.form(), "randomEasyItem")->trigger();
                // The puzzle is made while events are handled, so the command waits for its end;
                // otherwise the second snapshot could miss the new board. A failed ASSERT leaves
                // only this lambda, not the test.
                ASSERT_TRUE(waitUntil([&] { return !stateOf(t.form()).makingPuzzles(); }));
            }},
        StepCase{"aWholeRun", [](UndoTest &t) { controlsOf(t.form()).btnStart->click(); },
            [](UndoTest &t) { putBoardLine(t.form(), QLatin1String(EasyPuzzle)); }},
        StepCase{"aPlacedHint",
            [](UndoTest &t) {
                // The first trigger only shows the hint. Once it is shown, the second one places
                // it: r9c4 is column 3, row 8 counted from zero.
                item(t.form(), "itmHint")->trigger();
                ASSERT_TRUE(waitUntil([&] { return boardOf(t.form()).hintShown(); }));
                item(t.form(), "itmHint")->trigger();
                ASSERT_EQ(boardOf(t.form()).GetCellText(3, 8), "1");
            },
            [](UndoTest &t) {
                controlsOf(t.form()).itmNew->trigger();
                putBoardLine(t.form(), QLatin1String(EasyPuzzle));
            }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(UndoTest, aRunStoppedHalfWayIsUndoneWholeSoThatItsGuessesAreNoGivens)
{
    putBoardLine(form(), QLatin1String(LongPuzzle));
    const Shown before = shownBy(form());
    // The timer is set before Start is clicked, because that click returns only when the run is
    // over. Stop is therefore pressed from the events handled during the run.
    QTimer::singleShot(50, &form(), [&] { controlsOf(form()).btnStop->click(); });
    controlsOf(form()).btnStart->click();
    ASSERT_EQ(statusOf(form()), " Solving cancelled by user");
    // Makes sure the stopped run left something on the board for undo to take away.
    ASSERT_NE(boardLine(form()), before.board);
    undo();
    EXPECT_EQ(shownBy(form()), before);
    // This cell is empty in LongPuzzle, so after the undo it must carry mark 0 and not one left by
    // the run.
    EXPECT_EQ(boardOf(form()).GetCellMark(0, 0), 0);
}

TEST_F(UndoTest, theHistoryStaysAcrossLoadsAndANewStepDropsWhatWasUndone)
{
    putBoardLine(form(), QLatin1String(EasyPuzzle));
    load(fixture("a.sud", "; A\r\n1\r\n"));
    load(fixture("b.sud", "; B\r\n2\r\n"));
    // The first undo goes from B back to A, the second from A to the board from before both loads.
    undo();
    EXPECT_EQ(controlsOf(form()).lblFile->text(), "A");
    undo();
    EXPECT_EQ(boardLine(form()), EasyPuzzle);
    EXPECT_EQ(controlsOf(form()).lblFile->text(), "New puzzle");
    EXPECT_FALSE(stateOf(form()).DataLoaded);
    // Two undone loads could be redone at this point. Typing 9 into the empty first cell is a new
    // step that drops both, so the redo below leaves the 9 in place.
    typeAt(0, 0, "9");
    EXPECT_FALSE(item(form(), "redoItem")->isEnabled());
    redo();
    EXPECT_EQ(boardOf(form()).GetCellText(0, 0), "9");
}

TEST_F(UndoTest, shortcutsActInsideTheCellEditorAndNothingIsUndoneInARun)
{
    EXPECT_FALSE(item(form(), "undoItem")->isEnabled());
    QLineEdit *editor = controlsOf(form()).Feld->editor();
    ASSERT_TRUE(waitUntil([&] { return editor->hasFocus(); }));
    typeAt(0, 0, "5");
    typeAt(1, 0, "6");
    // Each typed digit is a step of its own, so the first two cells go from "56" to "5." and "..",
    // then by the two redo shortcuts to "5." and "56".
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(boardLine(form()).left(2), "5.");
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(boardLine(form()).left(2), "..");
    QTest::keyClick(editor, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(boardLine(form()).left(2), "5.");
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(boardLine(form()).left(2), "56");
    // A paused single-step run: Undo is disabled and does nothing.
    putBoardLine(form(), QLatin1String(EasyPuzzle));
    controlsOf(form()).cbStep->setChecked(true);
    bool checked = false;
    // Runs while the click on Start below is still in progress; the flag proves that these checks
    // took place at all. Stop at the end lets that click return.
    QTimer::singleShot(200, &form(), [&] {
        checked = true;
        EXPECT_FALSE(item(form(), "undoItem")->isEnabled());
        const QString during = boardLine(form());
        item(form(), "undoItem")->trigger();
        EXPECT_EQ(boardLine(form()), during);
        controlsOf(form()).btnStop->click();
    });
    controlsOf(form()).btnStart->click();
    EXPECT_TRUE(checked);
    EXPECT_TRUE(item(form(), "undoItem")->isEnabled());
}

TEST(BoardHistory, keepsItsLimitOfStepsDroppingTheOldest)
{
    BoardModel board;
    // The two callbacks supply and take back an empty context, so this test concerns the board's
    // cells alone.
    BoardHistory history(
        board, [] { return StepContext(); }, [](const StepContext &) {});
    // One cell between 1 and 2: every write is a step.
    const std::size_t steps = BoardHistory::StepLimit + 3;
    // Even turns write 1 and odd turns 2, so no write repeats the text already in the cell, which
    // would be no change.
    for (std::size_t i = 0; i < steps; ++i)
        board.SetCellText(0, 0, i % 2 == 0 ? QStringLiteral("1") : QStringLiteral("2"));
    EXPECT_EQ(history.size(), BoardHistory::StepLimit);
    std::size_t undone = 0;
    // Counts the steps that can really be undone, so that size() is checked against the history's
    // behaviour.
    while (history.canUndo()) {
        history.undo();
        ++undone;
    }
    EXPECT_EQ(undone, BoardHistory::StepLimit);
    // The three oldest steps are gone: the cell stays as the third left it.
    EXPECT_EQ(board.GetCellText(0, 0), "1");
}

} // namespace
