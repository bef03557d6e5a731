// Seeing the board: the digit of the current cell standing out, the digit
// filter and the marks of mistakes, all in the editing state only.
#include "UiTestSupport.h"
#include "ui/BoardModel.h"
#include "ui/BoardView.h"
#include "ui/StatusBarPanel.h"
#include "ui/SuMain.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// One solution 369421578 128576943 574893612 915734826 ...
const char EasyPuzzle[] = "....2.........69.........1....7.....2.691.73...3....59..7....6169.3.72.5.5...83..";

const QColor White(255, 255, 255);
const QColor Sand(255, 214, 150);
const QColor Grey(205, 205, 205);
const QColor Vermilion(213, 94, 0);

bool near(const QColor &a, const QColor &b)
{
    // Close enough for the smoothed edge of a shape, apart from the run's
    // light yellow.
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 20;
}

class Seeing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_window.active);
        ASSERT_TRUE(waitUntil([&] { return view().editor()->hasFocus(); }));
        putBoardLine(form(), QLatin1String(EasyPuzzle));
    }

    TSuForm &form() { return *m_window.form; }
    BoardView &view() { return *controlsOf(form()).Feld; }
    BoardModel &board() { return view().board(); }
    QAction *item(const char *name) { return WindowControls::find<QAction>(form(), name); }
    QImage image() { return view().grab().toImage(); }
    // A cell's pixel, from its top-left corner.
    QColor pixel(const QImage &shot, int col, int row, QPoint offset)
    {
        return QColor(shot.pixel(view().cellRect(col, row).topLeft() + offset));
    }
    QColor corner(const QImage &shot, int col, int row) { return pixel(shot, col, row, {1, 22}); }
    // Whether a cell shows a colour anywhere in rect (cell coordinates).
    bool shows(const QImage &shot, int col, int row, const QColor &colour, QRect rect = {0, 0, 23, 23})
    {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                if (near(pixel(shot, col, row, {x, y}), colour))
                    return true;
            }
        }
        return false;
    }
    void typeAt(int col, int row, const QString &digit)
    {
        view().setCurrentCell(col, row);
        QTest::keyClicks(view().editor(), digit);
    }

    TestWindow m_window;
};

TEST_F(Seeing, theDigitOfTheCurrentCellStandsOutWhereverItIsAndAmongTheCandidates)
{
    view().setCurrentCell(8, 8);
    const QImage plain = image();
    EXPECT_FALSE(shows(plain, 0, 4, Sand)); // r5c1 holds 2
    view().setCurrentCell(4, 0); // r1c5: 2
    QImage shot = image();
    EXPECT_TRUE(shows(shot, 0, 4, Sand));
    EXPECT_TRUE(shows(shot, 4, 0, Sand)); // under the editor too
    EXPECT_FALSE(shows(shot, 3, 4, Sand)); // r5c4 holds 6
    // The cell's corners stay white, as the board's own colours are.
    EXPECT_EQ(corner(shot, 0, 4), White);
    // With candidates shown, every candidate 2 stands out: r2c2 has one.
    item("candidatesItem")->trigger();
    shot = image();
    const QRect place
        = BoardView::candidatePlace(view().cellRect(1, 1), 2).translated(-view().cellRect(1, 1).topLeft());
    EXPECT_TRUE(shows(shot, 1, 1, Sand, place));
    // r1c1 has no 2.
    const QRect none
        = BoardView::candidatePlace(view().cellRect(0, 0), 2).translated(-view().cellRect(0, 0).topLeft());
    EXPECT_FALSE(shows(shot, 0, 0, Sand, none));
    // A run looks as it always did.
    controlsOf(form()).cbStep->setChecked(true);
    bool inRun = true;
    QTimer::singleShot(150, &form(), [&] {
        inRun = shows(image(), 0, 4, Sand);
        controlsOf(form()).btnStop->click();
    });
    controlsOf(form()).btnStart->click();
    EXPECT_FALSE(inRun);
}

TEST_F(Seeing, theDigitFilterGoesThroughTheDigitsAndGreysTheCellsThatCannotTakeIt)
{
    view().setCurrentCell(8, 8);
    EXPECT_EQ(item("digitFilterItem")->shortcut(), QKeySequence("Ctrl+F"));
    QTest::keyClick(view().editor(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(statusOf(form()), " Digit filter: 1");
    QTest::keyClick(view().editor(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(statusOf(form()), " Digit filter: 2");
    QImage shot = image();
    EXPECT_EQ(corner(shot, 4, 0), White); // holds 2
    EXPECT_EQ(corner(shot, 3, 4), Grey); // holds 6
    EXPECT_EQ(corner(shot, 0, 0), Grey); // r1c1 cannot take 2
    EXPECT_EQ(corner(shot, 1, 1), White); // r2c2 can
    // It follows the candidates the player keeps.
    item("candidatesItem")->trigger();
    view().setCurrentCell(1, 1);
    QTest::keyClick(view().editor(), Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(corner(image(), 1, 1), Grey);
    for (int i = 0; i < 8; ++i)
        item("digitFilterItem")->trigger();
    EXPECT_EQ(statusOf(form()), " Digit filter off");
    EXPECT_FALSE(item("digitFilterItem")->isChecked());
    EXPECT_EQ(corner(image(), 3, 4), White);
}

TEST_F(Seeing, mistakesAreMarkedByShapesOnRequestAndTheChoiceIsKept)
{
    EXPECT_FALSE(item("showMistakesItem")->isChecked());
    view().setCurrentCell(8, 8);
    typeAt(0, 0, "2"); // twice in r1
    typeAt(0, 1, "5"); // r2c1 is 1 in the solution
    view().setCurrentCell(8, 8);
    EXPECT_FALSE(shows(image(), 0, 0, Vermilion));
    QTest::keyClick(view().editor(), Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(item("showMistakesItem")->isChecked());
    // A ring around both digits of the repeat, at its left.
    const QRect left(2, 10, 3, 4);
    EXPECT_TRUE(shows(image(), 0, 0, Vermilion, left));
    EXPECT_TRUE(shows(image(), 4, 0, Vermilion, left));
    // A stroke through the digit that contradicts the solution, once the
    // solution is known; the ring is not there.
    const QRect strokeEnd(2, 18, 4, 4);
    EXPECT_TRUE(waitUntil([&] { return shows(image(), 0, 1, Vermilion, strokeEnd); }));
    EXPECT_FALSE(shows(image(), 0, 1, Vermilion, left));
    // With the candidates shown, a square on a candidate the solution needs:
    // r3c3 is 4.
    item("candidatesItem")->trigger();
    view().setCurrentCell(2, 2);
    QTest::keyClick(view().editor(), Qt::Key_4, Qt::ControlModifier);
    view().setCurrentCell(8, 8);
    const QRect place
        = BoardView::candidatePlace(view().cellRect(2, 2), 4).translated(-view().cellRect(2, 2).topLeft());
    EXPECT_TRUE(shows(image(), 2, 2, Vermilion, place));

    const QString ini = stateOf(form()).IniName;
    m_window.form.reset();
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("ShowMistakes=1\r\n"));
}

} // namespace
