// The board through Qt's accessibility interface, as a screen reader
// reads it: a table of 81 named cells that follows the board and the
// current cell.
#include "UiTestSupport.h"
#include "ui/BoardModel.h"
#include "ui/BoardView.h"
#include "ui/SuMain.h"

#include <QAccessible>
#include <QAction>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// One solution 369421578 128576943 574893612 915734826 ...
const char EasyPuzzle[] = "....2.........69.........1....7.....2.691.73...3....59..7....6169.3.72.5.5...83..";

// Each test gets a fresh window with EasyPuzzle on the board. The helpers take column before row,
// counted from 0, while the spoken names put the row first, counted from 1: name(4, 0) is the name
// of r1c5.
class Accessibility : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_window.active);
        // The tests type into the editor and check focus states, so the keyboard has to be there
        // before they start.
        ASSERT_TRUE(waitUntil([&] { return view().editor()->hasFocus(); }));
        putBoardLine(form(), QLatin1String(EasyPuzzle));
    }

    TSuForm &form() { return *m_window.form; }
    BoardView &view() { return *controlsOf(form()).Feld; }
    BoardModel &board() { return view().board(); }
    QAccessibleInterface *table() { return QAccessible::queryAccessibleInterface(&view()); }
    // cellAt wants the row first, so the arguments change places here.
    QAccessibleInterface *cell(int col, int row) { return table()->tableInterface()->cellAt(row, col); }
    std::string name(int col, int row) { return cell(col, row)->text(QAccessible::Name).toStdString(); }
    // Triggers the menu item only when it is unchecked, since a second trigger would hide the
    // candidates again. A failed ASSERT in here leaves this helper only, not the calling test.
    void showCandidates()
    {
        QAction *item = WindowControls::find<QAction>(form(), "candidatesItem");
        if (!item->isChecked())
            item->trigger();
        ASSERT_TRUE(view().candidatesShown());
    }

    TestWindow m_window;
};

TEST_F(Accessibility, theViewIsATableOfItsCellsRowByRowWithTheEditorAfterThem)
{
    QAccessibleInterface *view = table();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->role(), QAccessible::Table);
    ASSERT_NE(view->tableInterface(), nullptr);
    EXPECT_EQ(view->tableInterface()->rowCount(), 9);
    EXPECT_EQ(view->tableInterface()->columnCount(), 9);
    // 81 cells and the editor, which comes last at index 81.
    EXPECT_EQ(view->childCount(), 82);
    EXPECT_EQ(view->child(81)->object(), this->view().editor());
    EXPECT_EQ(view->indexOfChild(view->child(81)), 81);

    // r3c7 is the 25th child: row 3, column 7 counted from 1.
    QAccessibleInterface *r3c7 = view->child(2 * 9 + 6);
    // Compares pointers: the child index and the table position must lead to the same interface
    // object, not merely to equal ones.
    EXPECT_EQ(r3c7, cell(6, 2));
    EXPECT_EQ(r3c7->role(), QAccessible::Cell);
    EXPECT_EQ(r3c7->parent(), view);
    EXPECT_EQ(view->indexOfChild(r3c7), 24);
    ASSERT_NE(r3c7->tableCellInterface(), nullptr);
    EXPECT_EQ(r3c7->tableCellInterface()->rowIndex(), 2);
    EXPECT_EQ(r3c7->tableCellInterface()->columnIndex(), 6);
    // Its place on the screen, where a click finds it.
    const QRect place = r3c7->rect();
    EXPECT_EQ(place.size(), this->view().cellRect(6, 2).size());
    // Accessibility rectangles are in screen coordinates, cellRect in those of the view.
    EXPECT_EQ(place.topLeft(), this->view().mapToGlobal(this->view().cellRect(6, 2).topLeft()));
    EXPECT_EQ(view->childAt(place.center().x(), place.center().y()), r3c7);
}

TEST_F(Accessibility, eachCellIsNamedByItsPlaceAndWhatItShowsAndItsValueIsItsText)
{
    EXPECT_EQ(name(4, 0), "r1c5, 2, given");
    EXPECT_EQ(cell(4, 0)->text(QAccessible::Value).toStdString(), "2");
    EXPECT_EQ(name(0, 0), "r1c1, empty");
    EXPECT_EQ(cell(0, 0)->text(QAccessible::Value).toStdString(), "");

    QTest::keyClick(view().editor(), Qt::Key_3);
    EXPECT_EQ(name(0, 0), "r1c1, 3, entered");
    EXPECT_EQ(cell(0, 0)->text(QAccessible::Value).toStdString(), "3");
    // Set without naming the player as source, and not a single digit: the name gives the bare
    // text, with neither "given" nor "entered".
    board().SetCellText(1, 0, QStringLiteral("12"));
    EXPECT_EQ(name(1, 0), "r1c2, 12");

    // Candidates are named where the board shows them, as the player left
    // them.
    showCandidates();
    // r1c8 sees 2 in its row, 1, 3, 5 and 6 in its column and 9 in its box, which leaves 4, 7 and
    // 8.
    EXPECT_EQ(name(7, 0), "r1c8, empty, candidates 4 7 8");
    board().toggleCandidate(7, 0, 8);
    EXPECT_EQ(name(7, 0), "r1c8, empty, candidates 4 7");
    // An empty set the player left is spoken as "no candidates", unlike the plain "empty" of a
    // board that shows none.
    board().setCandidates(7, 0, 0);
    EXPECT_EQ(name(7, 0), "r1c8, empty, no candidates");
    // During a run the board shows none.
    view().setEditorState(false);
    EXPECT_EQ(name(7, 0), "r1c8, empty");
    EXPECT_TRUE(cell(7, 0)->state().readOnly);
}

TEST_F(Accessibility, theCurrentCellIsTheFocusedOneWhileTheBoardHasTheKeyboard)
{
    view().setCurrentCell(6, 2);
    QTest::keyClick(view().editor(), Qt::Key_5);
    EXPECT_EQ(table()->focusChild(), cell(6, 2));
    EXPECT_TRUE(cell(6, 2)->state().focused);
    EXPECT_TRUE(cell(6, 2)->state().selected);
    EXPECT_FALSE(cell(0, 0)->state().focused);
    EXPECT_EQ(table()->tableInterface()->selectedCells(), QList<QAccessibleInterface *>({cell(6, 2)}));
    EXPECT_EQ(name(6, 2), "r3c7, 5, entered");

    // A button takes the keyboard: no cell has it.
    controlsOf(form()).btnStart->setFocus();
    // Waits for the view to leave its editing state, on which the focus checks below depend.
    ASSERT_TRUE(waitUntil([&] { return !view().editingOption(); }));
    EXPECT_EQ(table()->focusChild(), nullptr);
    EXPECT_FALSE(cell(6, 2)->state().focused);
}

} // namespace
