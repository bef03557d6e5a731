// Candidates on the board: shown on request, changed by keys and the mouse,
// cleaned by placed digits, used by Hint, copied and pasted.
#include "UiTestSupport.h"
#include "ui/BoardModel.h"
#include "ui/BoardView.h"
#include "ui/StatusBarPanel.h"
#include "ui/SuMain.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// qqwing, one solution 369421578 128576943 574893612 ...; with all
// candidates Hint's first step is r9c4=1.
const char EasyPuzzle[] = "....2.........69.........1....7.....2.691.73...3....59..7....6169.3.72.5.5...83..";
// With all candidates: "After Pointing (7 in b4, c1): Hidden Single in a row:
// 7 in r8 => r8c2=7".
const char PointingPuzzle[]
    = "1...5......7..9.3...9..754...4..3.7..6........9.8........79..2......24.3..2......";

DigitMask digits(std::initializer_list<int> list)
{
    DigitMask mask = 0;
    for (const int d : list)
        mask = static_cast<DigitMask>(mask | maskOf(d));
    return mask;
}

class Candidates : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_window.active);
        ASSERT_TRUE(waitUntil([&] { return editor()->hasFocus(); }));
    }

    TSuForm &form() { return *m_window.form; }
    BoardView &view() { return *controlsOf(form()).Feld; }
    BoardModel &board() { return view().board(); }
    QLineEdit *editor() { return view().editor(); }
    QAction *item(const char *name) { return WindowControls::find<QAction>(form(), name); }
    void showCandidates()
    {
        if (!item("candidatesItem")->isChecked())
            item("candidatesItem")->trigger();
        ASSERT_TRUE(view().candidatesShown());
    }
    // Ctrl and a digit on a cell.
    void toggle(int col, int row, int digit)
    {
        view().setCurrentCell(col, row);
        QTest::keyClick(editor(), static_cast<Qt::Key>(Qt::Key_0 + digit), Qt::ControlModifier);
    }
    void hint()
    {
        item("itmHint")->trigger();
        ASSERT_TRUE(waitUntil([&] { return board().hintShown(); }));
    }
    // The darkest pixel in the place of a candidate: its ink, or white.
    int inkAt(int col, int row, int digit)
    {
        const QImage image = view().grab().toImage();
        // The middle of the place: a glyph may reach into the next one.
        const QRect place
            = BoardView::candidatePlace(view().cellRect(col, row), digit).adjusted(1, 1, -1, -1);
        int darkest = 255 * 3;
        for (int y = place.top(); y <= place.bottom(); ++y) {
            for (int x = place.left(); x <= place.right(); ++x) {
                const QColor c(image.pixel(x, y));
                darkest = std::min(darkest, c.red() + c.green() + c.blue());
            }
        }
        return darkest;
    }

    TestWindow m_window;
};

TEST_F(Candidates, areShownOnRequestInEmptyCellsOnlyAndOnlyInTheEditingState)
{
    putBoardLine(form(), QLatin1String(EasyPuzzle));
    // The editor's caret stays away from the places looked at.
    view().setCurrentCell(8, 8);
    EXPECT_FALSE(item("candidatesItem")->isChecked());
    EXPECT_EQ(item("candidatesItem")->shortcut(), QKeySequence("Ctrl+M"));
    EXPECT_GT(inkAt(0, 0, 3), 600); // off: nothing drawn
    showCandidates();
    // r1c1 can take 3 but not 2 (r1c5 holds it).
    EXPECT_LT(inkAt(0, 0, 3), 400);
    EXPECT_GT(inkAt(0, 0, 2), 600);
    // The current cell shows its candidates under the editor.
    view().setCurrentCell(0, 0);
    EXPECT_LT(inkAt(0, 0, 3), 400);
    // A cell with a digit shows the digit only.
    EXPECT_GT(inkAt(4, 0, 9), 600);
    // A run looks as it always did: no candidates in its empty cells.
    controlsOf(form()).cbStep->setChecked(true);
    int duringRun = 0;
    QTimer::singleShot(150, &form(), [&] {
        duringRun = inkAt(0, 1, 3);
        controlsOf(form()).btnStop->click();
    });
    controlsOf(form()).btnStart->click();
    EXPECT_GT(duringRun, 600);
}

TEST_F(Candidates, theChoiceIsKeptInTheSettingsFileAndAnUnknownValueStaysThere)
{
    const QString ini = stateOf(form()).IniName;
    showCandidates();
    m_window.form.reset();
    {
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().contains("Candidates=1\r\n"));
    }
    {
        TestWindow again(m_window.config.path());
        EXPECT_TRUE(controlsOf(*again.form).Feld->candidatesShown());
        EXPECT_TRUE(WindowControls::find<QAction>(*again.form, "candidatesItem")->isChecked());
    }
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll().replace("Candidates=1", "Candidates=yes");
    file.close();
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    {
        TestWindow again(m_window.config.path());
        EXPECT_FALSE(controlsOf(*again.form).Feld->candidatesShown());
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Candidates=yes\r\n"));
}

TEST_F(Candidates, ctrlAndADigitOrTheRightButtonTakeOneOutAndPutItBackEachAStep)
{
    putBoardLine(form(), QLatin1String(EasyPuzzle));
    // Hidden candidates are not changed.
    toggle(0, 0, 3);
    EXPECT_FALSE(board().keepsAnyCandidates());
    showCandidates();
    toggle(0, 0, 3);
    EXPECT_EQ(board().candidates(0, 0), digits({1, 4, 5, 7, 8, 9}));
    EXPECT_TRUE(board().keepsCandidates(0, 0));
    EXPECT_GT(inkAt(0, 0, 3), 600);
    toggle(0, 0, 3);
    EXPECT_TRUE(board().candidates(0, 0) & maskOf(3));
    // The right button on the place of 7 in r2c2, which becomes current.
    const QPoint place = BoardView::candidatePlace(view().cellRect(1, 1), 7).center();
    QTest::mouseClick(&view(), Qt::RightButton, {}, place);
    EXPECT_FALSE(board().candidates(1, 1) & maskOf(7));
    EXPECT_EQ(QPoint(view().currentCol(), view().currentRow()), QPoint(1, 1));
    // Again, now on the editor over the current cell; no menu of its own.
    QTest::mouseClick(editor(), Qt::RightButton, {}, editor()->mapFrom(&view(), place));
    EXPECT_TRUE(board().candidates(1, 1) & maskOf(7));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // A cell with a digit has no candidates to change.
    toggle(4, 0, 9);
    EXPECT_EQ(board().candidates(4, 0), 0);
    // Every change was a step.
    for (int i = 0; i < 4; ++i)
        item("undoItem")->trigger();
    EXPECT_FALSE(board().keepsCandidates(1, 1));
    EXPECT_EQ(board().candidates(0, 0), digits({1, 3, 4, 5, 7, 8, 9}));
}

// Puzzle > Candidate out or back: the menu's way to what Ctrl and a digit
// do on the board.
TEST_F(Candidates, theMenuTakesACandidateOutOfTheCurrentCellAndPutsItBack)
{
    putBoardLine(form(), QLatin1String(EasyPuzzle));
    auto *menu = form().findChild<QMenu *>(QStringLiteral("candidateToggleMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->menuAction()->text(), "Candi&date out or back");
    const QList<QAction *> digitItems = menu->actions();
    ASSERT_EQ(digitItems.size(), 9);
    EXPECT_EQ(digitItems[6]->text(), "&7\tCtrl+7");
    // Only with the candidates shown.
    EXPECT_FALSE(menu->isEnabled());
    showCandidates();
    EXPECT_TRUE(menu->isEnabled());

    view().setCurrentCell(0, 0);
    digitItems[2]->trigger();
    EXPECT_EQ(board().candidates(0, 0), digits({1, 4, 5, 7, 8, 9}));
    digitItems[2]->trigger();
    EXPECT_EQ(board().candidates(0, 0), digits({1, 3, 4, 5, 7, 8, 9}));
    item("undoItem")->trigger();
    EXPECT_EQ(board().candidates(0, 0), digits({1, 4, 5, 7, 8, 9}));
    // The board keeps the keys: Ctrl and a digit is no window shortcut.
    for (const QAction *digitItem : digitItems)
        EXPECT_TRUE(digitItem->shortcut().isEmpty());
    toggle(0, 0, 3);
    EXPECT_EQ(board().candidates(0, 0), digits({1, 3, 4, 5, 7, 8, 9}));
}

TEST_F(Candidates, aDigitPlacedInASeenCellTakesOneOutAndFillingInStartsAgain)
{
    showCandidates();
    toggle(1, 0, 9); // r1c2 keeps its candidates from now on
    view().setCurrentCell(4, 0);
    QTest::keyClicks(editor(), "4"); // r1c5: seen from r1c2
    EXPECT_EQ(board().candidates(1, 0), digits({1, 2, 3, 5, 6, 7, 8}));
    QTest::keyClick(editor(), Qt::Key_Backspace);
    // Taken out, it stays out.
    EXPECT_EQ(board().candidates(1, 0), digits({1, 2, 3, 5, 6, 7, 8}));
    item("fillCandidatesItem")->trigger();
    EXPECT_EQ(board().candidates(1, 0), AllDigitsMask);
    item("undoItem")->trigger();
    EXPECT_EQ(board().candidates(1, 0), digits({1, 2, 3, 5, 6, 7, 8}));
    // A new puzzle starts from the candidates its digits leave.
    controlsOf(form()).itmNew->trigger();
    EXPECT_FALSE(board().keepsAnyCandidates());
}

TEST_F(Candidates, hintSaysFirstThatACandidateTheSolutionNeedsWasTakenOutAndPutsItBack)
{
    putBoardLine(form(), QLatin1String(EasyPuzzle));
    showCandidates();
    toggle(0, 0, 3); // r1c1 is 3 in the solution
    hint();
    EXPECT_EQ(statusOf(form()), "r1c1: you removed 3, which the solution needs");
    EXPECT_EQ(board().hintCell(), QPoint(0, 0));
    item("itmHint")->trigger();
    EXPECT_TRUE(board().candidates(0, 0) & maskOf(3));
    EXPECT_FALSE(board().hintShown());
}

TEST_F(Candidates, hintRestsOnTheCandidatesTakenOutAndHintAgainPlacesItsDigit)
{
    putBoardLine(form(), QLatin1String(EasyPuzzle));
    showCandidates();
    // 9 in box 1 only in r1c3: out of r1c1, r3c1 and r3c3.
    for (const QPoint cell : {QPoint(0, 0), QPoint(0, 2), QPoint(2, 2)})
        toggle(cell.x(), cell.y(), 9);
    hint();
    EXPECT_EQ(statusOf(form()), "r1c3=9 by Hidden Single in a box (9 in b1)");
    item("itmHint")->trigger();
    EXPECT_EQ(board().GetCellText(2, 0), "9");
}

TEST_F(Candidates, hintTakesOutTheCandidatesOfItsEliminationsWithItsDigitAsOneStep)
{
    putBoardLine(form(), QLatin1String(PointingPuzzle));
    showCandidates();
    hint();
    EXPECT_EQ(statusOf(form()), "r8c2=7 by Hidden Single in a row (7 in r8), after Pointing (7 in b4, c1)");
    // The pointing takes 7 out of c1 outside b4; the board marks them.
    std::vector<QPoint> marked;
    for (int cell = 0; cell < 81; ++cell) {
        if (board().hintRemoves(cell % 9, cell / 9) & maskOf(7))
            marked.push_back({cell % 9, cell / 9});
    }
    ASSERT_FALSE(marked.empty());
    for (const QPoint &cell : marked)
        EXPECT_EQ(cell.x(), 0);
    item("itmHint")->trigger();
    EXPECT_EQ(board().GetCellText(1, 7), "7");
    for (const QPoint &cell : marked)
        EXPECT_FALSE(board().candidates(cell.x(), cell.y()) & maskOf(7)) << cell.y();
    // Asked again, the hint needs that pointing no more.
    hint();
    EXPECT_FALSE(statusOf(form()).contains("Pointing (7 in b4, c1)")) << statusOf(form()).toStdString();
    board().clearHint();
    item("undoItem")->trigger();
    EXPECT_EQ(board().GetCellText(1, 7), "");
    EXPECT_FALSE(board().keepsAnyCandidates());
}

TEST_F(Candidates, copyAddsThePencilMarkGridAndPasteTakesItBackWithItsCandidates)
{
    putBoardLine(form(), QLatin1String(EasyPuzzle));
    showCandidates();
    toggle(0, 0, 3);
    // r1c2 keeps the one candidate 6.
    board().setCandidates(1, 0, maskOf(6));
    item("copyPuzzleItem")->trigger();
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data->hasFormat("text/x-gridvane-candidates"));
    const QString grid = QString::fromUtf8(data->data("text/x-gridvane-candidates"));
    EXPECT_TRUE(grid.section(u'\n', 0, 0).simplified().startsWith("145789 6 14589 | ")) << grid.toStdString();
    EXPECT_EQ(data->text(), QLatin1String(EasyPuzzle) + "\n");

    controlsOf(form()).itmNew->trigger();
    item("pastePuzzleItem")->trigger();
    EXPECT_EQ(boardLine(form()), EasyPuzzle);
    EXPECT_EQ(board().candidates(0, 0), digits({1, 4, 5, 7, 8, 9}));
    EXPECT_EQ(board().candidates(1, 0), maskOf(6));
    // Reset takes the pasted puzzle back to how it came, candidates too.
    board().fillInAllCandidates();
    controlsOf(form()).itmReset->trigger();
    EXPECT_EQ(board().candidates(1, 0), maskOf(6));
}

TEST_F(Candidates, aForumsGridIsPastedWithItsCandidatesAndABadOneRefusedNamingItsRow)
{
    QStringList rows;
    for (int r = 0; r < 9; ++r)
        rows << (r == 0 ? QStringLiteral("5 3 12 | 46 7 89 | 12 46 89")
                        : QStringLiteral("1234 5678 9123 | 4567 8912 3456 | 7891 2345 6789"));
    QGuiApplication::clipboard()->setText(rows.join(u'\n'));
    item("pastePuzzleItem")->trigger();
    EXPECT_EQ(boardLine(form()).left(9), "53..7....");
    EXPECT_EQ(board().candidates(2, 0), digits({1, 2}));
    EXPECT_EQ(board().candidates(0, 1), digits({1, 2, 4}));
    const QString before = boardLine(form());
    const bool couldUndo = item("undoItem")->isEnabled();
    item("undoItem")->trigger();
    ASSERT_EQ(boardLine(form()), QString(81, u'.'));
    item("redoItem")->trigger();

    rows[4] = QStringLiteral("1234 5678 9123 | 4567 8912 3456 | 7891 2345");
    QGuiApplication::clipboard()->setText(rows.join(u'\n'));
    QString message;
    onNextModal([&](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            message = box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    item("pastePuzzleItem")->trigger();
    EXPECT_EQ(message, "Row 5 of the pencil-mark grid does not hold nine cells of digits 1 to 9.");
    EXPECT_EQ(boardLine(form()), before);
    EXPECT_EQ(item("undoItem")->isEnabled(), couldUndo);
    EXPECT_FALSE(item("redoItem")->isEnabled());
    item("undoItem")->trigger();
    EXPECT_EQ(boardLine(form()), QString(81, u'.'));
}

} // namespace
