/*
 * Checks the board model without a window: how changes are grouped into steps, how steps are
 * reverted and reapplied, how candidates follow the digits, and when listeners are told. The tests
 * drive a BoardModel directly and watch its signals through counters or RecordedSteps. Cells are
 * addressed as column, row from 0, so (8, 0) is r1c9.
 */
#include "ui/BoardModel.h"

#include "engine/CellMark.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every step the board tells, in order.
struct RecordedSteps
{
    // The connected lambda keeps this recorder's address, so the recorder must not be copied or
    // moved and must still exist whenever the board ends a step. Declare it right after the board.
    explicit RecordedSteps(BoardModel &board)
    {
        board.stepEnded.connect([this](const BoardChange &change) { steps.push_back(change); });
    }
    std::vector<BoardChange> steps;
};

// Joins the cell texts row by row, with a dot for an empty one. Texts go in at full length, so the
// result can exceed 81 characters; it serves for comparing two states of a board.
QString line(const BoardModel &board)
{
    QString text;
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col) {
            const QString cell = board.GetCellText(col, row);
            text += cell.isEmpty() ? QStringLiteral(".") : cell;
        }
    }
    return text;
}

DigitMask digits(std::initializer_list<int> list)
{
    DigitMask mask = 0;
    for (const int d : list)
        mask = static_cast<DigitMask>(mask | maskOf(d));
    return mask;
}

TEST(BoardModel, aChangeOutsideAStepIsOneOfItsOwnAndAStepHoldsAllItsChanges)
{
    BoardModel board;
    RecordedSteps recorded(board);
    board.SetCellText(0, 0, "5", BoardModel::CellSource::Player);
    board.SetCellText(0, 0, "5", BoardModel::CellSource::Player); // no change, no step
    ASSERT_EQ(recorded.steps.size(), 1u);
    EXPECT_EQ(recorded.steps[0].size(), 1u);
    {
        const BoardModel::Step outer(board);
        board.SetCellText(1, 0, "12");
        {
            // Ending this nested step tells nothing; its changes join the outer step, which is
            // told once when it closes.
            const BoardModel::Step inner(board);
            board.SetCellMark(1, 0, CellMark::Given);
            board.SetCellText(2, 0, "3");
        }
        board.SetCellText(2, 0, QString()); // back as it was: no change of that cell
        EXPECT_EQ(recorded.steps.size(), 1u);
    }
    ASSERT_EQ(recorded.steps.size(), 2u);
    // Only r1c2 remains: its text and its mark count as one changed cell, and r1c3 went from empty
    // to "3" and back.
    EXPECT_EQ(recorded.steps[1].size(), 1u);
    // A step that changes nothing is told too, empty.
    board.beginStep();
    board.endStep();
    ASSERT_EQ(recorded.steps.size(), 3u);
    EXPECT_TRUE(recorded.steps[2].empty());
}

TEST(BoardModel, aStepIsPutBackAndDoneAgainWholeTextsMarksOwnersAndCandidates)
{
    BoardModel board;
    RecordedSteps recorded(board);
    board.SetCellText(4, 4, "0x7");
    board.SetCellText(0, 0, "1", BoardModel::CellSource::Player);
    board.toggleCandidate(8, 8, 2);
    const QString before = line(board);
    {
        const BoardModel::Step step(board);
        board.SetCellText(4, 4, "-2147483648");
        board.SetCellMark(4, 4, 0x7FFFFFFF);
        // Same text, other source: only the owner changes, which the step must record as well.
        // That is why entered(0, 0) is true after revert and false after reapply.
        board.SetCellText(0, 0, "1", BoardModel::CellSource::Puzzle);
        board.SetCellText(8, 8, "9", BoardModel::CellSource::Player);
        board.toggleCandidate(7, 7, 5);
    }
    const QString after = line(board);
    // A copy, so that it does not depend on the recorder's vector, which may reallocate when it
    // grows.
    const BoardChange change = recorded.steps.back();
    board.revert(change);
    EXPECT_EQ(line(board), before);
    EXPECT_EQ(board.GetCellMark(4, 4), 0);
    EXPECT_TRUE(board.entered(0, 0));
    EXPECT_TRUE(board.keepsCandidates(8, 8));
    EXPECT_FALSE(board.keepsCandidates(7, 7));
    EXPECT_EQ(board.candidates(8, 8) & maskOf(2), 0);
    board.reapply(change);
    EXPECT_EQ(line(board), after);
    EXPECT_EQ(board.GetCellMark(4, 4), 0x7FFFFFFF);
    EXPECT_FALSE(board.entered(0, 0));
    EXPECT_EQ(board.digitAt(8, 8), 9);
    EXPECT_EQ(board.candidates(8, 8), 0); // a cell with a digit shows none
    EXPECT_EQ(board.candidates(7, 7) & maskOf(5), 0);
    // Putting back and doing again is no step of its own.
    EXPECT_EQ(recorded.steps.back().size(), change.size());
}

TEST(BoardModel, candidatesFollowTheDigitsUntilThePlayerChangesThem)
{
    BoardModel board;
    EXPECT_EQ(board.candidates(0, 0), AllDigitsMask);
    board.SetCellText(8, 0, "5"); // r1c9
    board.SetCellText(0, 8, " 7 "); // r9c1, blanks around it
    board.SetCellText(1, 1, "12"); // no digit: no candidate goes
    // r1c1 loses 5 to its row and 7 to its column; the "12" in its box takes nothing.
    EXPECT_EQ(board.candidates(0, 0), AllDigitsMask & ~digits({5, 7}));
    EXPECT_EQ(board.candidates(1, 1), 0); // a cell with a text
    board.SetCellText(2, 2, "0");
    EXPECT_EQ(board.candidates(2, 2), AllDigitsMask); // "0" is an empty cell
    board.toggleCandidate(0, 0, 3);
    board.toggleCandidate(0, 0, 5); // put back, though r1c9 holds it
    EXPECT_TRUE(board.keepsCandidates(0, 0));
    // The kept set starts from the candidates shown, without 5 and 7; taking 3 out and putting 5
    // in leaves 1, 2, 4, 5, 6, 8 and 9.
    EXPECT_EQ(board.candidates(0, 0), AllDigitsMask & ~digits({3, 7}));
    // Only a digit placed where the cell sees it takes a kept candidate.
    board.SetCellText(8, 0, QString());
    EXPECT_EQ(board.candidates(0, 0), AllDigitsMask & ~digits({3, 7}));
    board.SetCellText(4, 0, "9");
    board.SetCellText(4, 4, "1"); // not seen from r1c1
    EXPECT_EQ(board.candidates(0, 0), AllDigitsMask & ~digits({3, 7, 9}));
    // r1c2 keeps no set of its own, so it is worked out from the digits now on the board: 5 has
    // come back with r1c9 emptied, and only the 9 in r1c5 is seen.
    EXPECT_EQ(board.candidates(1, 0), AllDigitsMask & ~digits({9}));
    board.fillInAllCandidates();
    EXPECT_FALSE(board.keepsAnyCandidates());
    // The kept set is dropped, so 3 returns, while 7 and 9 stay out because r9c1 and r1c5 hold
    // them.
    EXPECT_EQ(board.candidates(0, 0), AllDigitsMask & ~digits({7, 9}));
}

TEST(BoardModel, heldNotificationsAreToldOnceWhenReleased)
{
    BoardModel board;
    int cells = 0;
    int marks = 0;
    board.cellsChanged.connect([&] { ++cells; });
    board.marksChanged.connect([&] { ++marks; });
    {
        const BoardModel::Hold hold(board);
        for (int col = 0; col < 9; ++col) {
            board.SetCellText(col, 0, QString::number(col + 1));
            board.SetCellMark(col, 0, CellMark::Given);
        }
        EXPECT_EQ(cells + marks, 0);
    }
    // Nine text changes and nine mark changes come down to one notification of each kind, sent
    // when the hold goes out of scope.
    EXPECT_EQ(cells, 1);
    EXPECT_EQ(marks, 1);
    board.SetCellText(0, 1, "4");
    EXPECT_EQ(cells, 2);
}

TEST(BoardModel, aHintGoesWithTheNextChangeOfACell)
{
    BoardModel board;
    int changes = 0;
    board.hintChanged.connect([&] { ++changes; });
    // The arguments are the cells the hint rests on, the cell it is about, its text, and the
    // candidates it removes. A cell that only loses a candidate, here r3c3, does not count as
    // hinted.
    board.showHint({QPoint(1, 1)}, QPoint(3, 8), "why", {{QPoint(2, 2), 4}});
    EXPECT_TRUE(board.hinted(1, 1));
    EXPECT_TRUE(board.hinted(3, 8));
    EXPECT_FALSE(board.hinted(2, 2));
    EXPECT_EQ(board.hintRemoves(2, 2), maskOf(4));
    EXPECT_EQ(board.hintText(), "why");
    board.SetCellText(3, 8, QString(), BoardModel::CellSource::Player); // its owner only: the hint stays
    EXPECT_TRUE(board.hintShown());
    board.toggleCandidate(5, 5, 1);
    EXPECT_FALSE(board.hintShown());
    EXPECT_EQ(board.hintRemoves(2, 2), 0);
    // One for showing the hint and one for its removal; the change of owner in between told
    // nothing.
    EXPECT_EQ(changes, 2);
}

} // namespace
