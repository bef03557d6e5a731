/*
 * Drives SolverRun through a ScriptedHost and checks the order of host calls, the cells shown, the
 * counters and the run's flags. The first solve call returns only when the run is over, so a test
 * acts during a run through callbacks that the host invokes from its message pumps: script holds
 * one per pump number, counted from 1, and everyPump runs at each pump. Outside single-step mode
 * rounds 1, 11, 21 and so on are displayed with one pump each, and a solved or cancelled run pumps
 * once more after its result.
 */
#include "engine/SolverRun.h"
#include "ScriptedHost.h"
#include "engine/CellMark.h"
#include "support/SolverRunTestAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

const std::string Solution
    = "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
// Solved by deduction alone in five rounds.
const std::string Easy = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";
// Thousands of rounds with guesses and back steps.
const std::string Hard = "........8..3...4...9..2..6.....79.......612...6.5.2.7...8...5...1.....2.4.5.....3";
const std::string HardSolution
    = "621943758783615492594728361142879635357461289869532174238197546916354827475286913";
const std::string Empty(81, '.');

// The log puts one space after the call's name and the status texts begin with spaces of their
// own, one here and two in the solved text.
const std::string RoundOne = "SetStatusText  Solving puzzle - Round: 1";
const std::string SolvedInOne = "SetStatusText   Solution found: 1 rounds, 0 tries, 0 back steps";
const std::string Cancelled = "SetStatusText  Solving cancelled by user";

std::string allMarks(char mark)
{
    return std::string(81, mark);
}

// The marks a run leaves on a puzzle's givens (3) and empty cells (0).
std::string givenMarks(const std::string &puzzle)
{
    std::string marks;
    for (char ch : puzzle)
        marks += ch >= '1' && ch <= '9' ? '3' : '0';
    return marks;
}

TEST(SolverRun, completeBoardSolvesInOneRound)
{
    ScriptedHost host;
    host.setPuzzle(Solution);
    SolverRun run;
    run.solve(host);

    // The parentheses keep the macro from taking the commas inside Calls{} for its own. With
    // recordCells left off, the mark writes are missing from the list although markGrid shows
    // their effect.
    EXPECT_EQ(host.calls,
        (Calls{"SingleStepChecked", "EnableControls 0", RoundOne, "ProcessMessages", SolvedInOne,
            "ProcessMessages", "EnableControls 1"}));
    EXPECT_EQ(host.markGrid(), allMarks('3'));
    EXPECT_EQ(host.grid(), Solution);
    EXPECT_EQ(host.cellTextWrites, 0);
    EXPECT_EQ(run.CCount, 1u);
    EXPECT_FALSE(run.isRunning());
    EXPECT_FALSE(run.isSingleStep());
    EXPECT_FALSE(run.stopRequested());
    EXPECT_FALSE(run.active());
}

TEST(SolverRun, oneEmptyCellIsDeducedAsSure)
{
    ScriptedHost host;
    host.setPuzzle("." + Solution.substr(1));
    SolverRun run;
    run.solve(host);

    EXPECT_EQ(host.callsStartingWith("SetStatusText"), (Calls{RoundOne, SolvedInOne}));
    EXPECT_EQ(host.grid(), Solution);
    // 6 is Sure plus Recent, the mark of a digit deduced in the latest round; a given has 3, and a
    // guess carries 4, Recent alone.
    EXPECT_EQ(host.markGrid(), "6" + allMarks('3').substr(1));
}

TEST(SolverRun, emptyBoardGuessesOneInFirstCell)
{
    ScriptedHost host;
    host.singleStep = true;
    SolverRun run;
    // The first pump comes during the display of round 1, before that round is counted, so CCount
    // is still 0 here and 1 after the run.
    host.script[1] = [&] {
        EXPECT_EQ(run.TCount, 1u);
        EXPECT_EQ(run.BCount, 0u);
        EXPECT_EQ(run.CCount, 0u);
        EXPECT_EQ(host.grid(), "1" + Empty.substr(1));
        EXPECT_EQ(host.markGrid(), "4" + allMarks('0').substr(1));
        run.requestStop();
    };
    run.solve(host);
    EXPECT_EQ(host.callsStartingWith("SetStatusText"), (Calls{RoundOne, Cancelled}));
    EXPECT_EQ(run.CCount, 1u);
}

TEST(SolverRun, hardPuzzleCountsAndShowsEveryTenthRound)
{
    ScriptedHost host;
    host.setPuzzle(Hard);
    SolverRun run;
    run.solve(host);

    EXPECT_EQ(host.grid(), HardSolution);
    EXPECT_EQ(run.CCount, 14796u);
    EXPECT_EQ(run.TCount, 3844u);
    EXPECT_EQ(run.BCount, 3828u);
    EXPECT_EQ(formatStatus(host.status), "  Solution found: 14796 rounds, 3844 tries, 3828 back steps");
    // Rounds 1, 11 and so on up to 14791 are displayed, which makes 1479 steps of ten plus the
    // first, and the result adds one more text.
    ASSERT_EQ(host.statusHistory.size(), 1480u + 1u);
    for (std::size_t i = 0; i < 1480; ++i)
        ASSERT_EQ(host.statusHistory[i],
            (StatusText{StatusText::Kind::Round, static_cast<std::uint32_t>(i * 10 + 1)}));
    EXPECT_EQ(host.pumps, 1480 + 1);
}

TEST(SolverRun, writesOnlyTextsAndMarksThatChange)
{
    ScriptedHost host;
    host.setPuzzle(Hard);
    // The host starts with the marks the run gives to givens, so the 22 givens need no mark write
    // and only the 59 empty cells are left to count.
    for (int i = 0; i < 81; ++i)
        host.marks[i % 9][i / 9] = Hard[i] == '.' ? 0 : CellMark::Given | CellMark::Sure;
    SolverRun run;
    run.solve(host);

    EXPECT_EQ(host.grid(), HardSolution);
    EXPECT_EQ(host.unchangedTextWrites, 0);
    EXPECT_EQ(host.unchangedMarkWrites, 0);
    // Each empty cell's mark changes once, when it is first filled, and
    // perhaps once more when a sure digit follows a guessed one.
    EXPECT_GE(host.cellMarkWrites, 81 - 22);
    EXPECT_LE(host.cellMarkWrites, 2 * (81 - 22));
    // Rewriting all 81 cells at each of the 1480 displays would make 119880 writes; the bound
    // allows less than half of that.
    EXPECT_LT(host.cellTextWrites, 1480 * 81 / 2);
}

struct ErroneousCase
{
    const char *name;
    std::string puzzle;
    std::vector<std::pair<int, std::string>> texts; // cell index (row by row) and its text
};

class ErroneousPuzzle : public testing::TestWithParam<ErroneousCase>
{ };

TEST_P(ErroneousPuzzle, endsBeforeTheFirstRound)
{
    ScriptedHost host;
    host.setPuzzle(GetParam().puzzle);
    for (const auto &[index, text] : GetParam().texts)
        host.texts[index % 9][index / 9] = text;
    // Old marks on the whole board show that even a refused puzzle gets its marks set afresh,
    // though its texts stay as they were.
    for (auto &column : host.marks)
        column.fill(CellMark::Recent);
    const auto textsBefore = host.texts;

    SolverRun run;
    run.CCount = 5;
    run.TCount = 6;
    run.BCount = 7;
    run.solve(host);

    EXPECT_EQ(host.calls,
        (Calls{"SingleStepChecked", "EnableControls 0", "SetStatusText  Puzzle is erroneous!",
            "ErrorDialog The puzzle has errors!", "EnableControls 1"}));
    EXPECT_EQ(host.texts, textsBefore);
    std::string marks = givenMarks(GetParam().puzzle);
    // A text with anything but blanks counts as a given, even one that can't be read as a number,
    // such as x.
    for (const auto &[index, text] : GetParam().texts)
        marks[index] = text.find_first_not_of(" \t") == std::string::npos ? '0' : '3';
    EXPECT_EQ(host.markGrid(), marks);
    EXPECT_EQ(run.CCount, 0u);
    EXPECT_EQ(run.TCount, 0u);
    EXPECT_EQ(run.BCount, 0u);
    EXPECT_FALSE(run.isRunning());
    EXPECT_FALSE(run.isSingleStep());
    EXPECT_FALSE(run.active());
}

// The first three cases each break one kind of unit alone: characters 0 and 4 share only a row, 0
// and 45 only a column, 0 and 10 only a box. The cases with odd texts break the number format or
// the range; $ introduces a hexadecimal value, so $A is ten.
INSTANTIATE_TEST_SUITE_P(Cases, ErroneousPuzzle,
    testing::Values(ErroneousCase{"sameDigitInRow", "5...5" + Empty.substr(5), {}},
        ErroneousCase{"sameDigitInColumn", "5........" + Empty.substr(9, 36) + "5" + Empty.substr(46), {}},
        ErroneousCase{"sameDigitInBox", "5.........5" + Empty.substr(11), {}},
        ErroneousCase{"duplicateInSolvedBoard", "6" + Solution.substr(1), {}},
        ErroneousCase{"valueAboveNine", Easy, {{2, "12"}}}, ErroneousCase{"negativeValue", Easy, {{2, "-3"}}},
        ErroneousCase{"hexValueTen", Easy, {{2, "$A"}}}, ErroneousCase{"notANumber", Easy, {{2, "x"}}},
        ErroneousCase{"twoNumbers", Easy, {{80, " 1 2 "}}}, ErroneousCase{"signAlone", Empty, {{40, "+"}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SolverRun, readsNumberTextsAndWritesThemCanonically)
{
    ScriptedHost host;
    host.recordCells = true;
    host.setPuzzle(Solution);
    host.texts[0][0] = "0"; // value 0: an empty cell with a given's mark
    host.texts[1][0] = "03"; // row 1 is 534678912
    host.texts[2][0] = " 4\t";
    host.texts[3][0] = "+6";
    host.texts[4][0] = "$7";
    host.texts[5][0] = "";
    SolverRun run;
    run.solve(host);

    EXPECT_EQ(host.grid(), Solution);
    // Cell 0 keeps its Given bit and adds Sure and Recent, 7 in all, while cell 5, empty at the
    // start, gets only 6.
    EXPECT_EQ(host.markGrid().substr(0, 9), "733336333");
    // 03, the padded 4, +6 and $7 already have the right value, yet each is written again as a
    // plain digit; the cells that already show a plain digit cause no write.
    EXPECT_EQ(host.callsStartingWith("SetCellText"),
        (Calls{"SetCellText 0,0 5", "SetCellText 1,0 3", "SetCellText 2,0 4", "SetCellText 3,0 6",
            "SetCellText 4,0 7", "SetCellText 5,0 8"}));
    EXPECT_EQ(host.callsStartingWith("SetStatusText"), (Calls{RoundOne, SolvedInOne}));
}

TEST(SolverRun, endShowsResultThenWritesBoardThenPumps)
{
    ScriptedHost host;
    host.recordCells = true;
    host.setPuzzle(Easy);
    SolverRun run;
    // Only round 1 of the five is displayed, so pump 2 is the final one, and Run must be clear by
    // then.
    host.script[2] = [&] { EXPECT_FALSE(run.isRunning()); };
    run.solve(host);

    // Round 1 is shown; rounds 2 to 5 run without display, and the end of
    // the solved run writes what they placed.
    Calls end;
    // Walks back from the last call to the last status text, which collects in order what happened
    // after the result was shown.
    for (auto it = host.calls.rbegin(); it != host.calls.rend() && it->rfind("SetStatusText", 0) != 0; ++it)
        end.insert(end.begin(), *it);
    // At least one cell write has to precede the two closing calls; the size must also be known
    // before end.size() - 2 is computed.
    ASSERT_GE(end.size(), 3u);
    EXPECT_EQ(host.callsStartingWith("SetStatusText").back(),
        "SetStatusText   Solution found: 5 rounds, 0 tries, 0 back steps");
    for (std::size_t i = 0; i + 2 < end.size(); ++i)
        EXPECT_EQ(end[i].rfind("SetCell", 0), 0u) << end[i];
    EXPECT_EQ(end[end.size() - 2], "ProcessMessages");
    EXPECT_EQ(end.back(), "EnableControls 1");
    EXPECT_EQ(host.grid(), Solution);
    EXPECT_EQ(host.callsStartingWith("SetCellText").size(), 51u); // each empty cell once
}

TEST(SolverRun, deadCellEndsWithoutSolution)
{
    // Cell 1,1 sees 1..4 in its column, 5..7 in its row and 8, 9 in its box.
    std::string puzzle = Empty;
    const std::pair<int, char> givens[]
        = {{1, '5'}, {2, '6'}, {3, '7'}, {11, '8'}, {20, '9'}, {27, '1'}, {36, '2'}, {45, '3'}, {54, '4'}};
    for (auto [index, digit] : givens)
        puzzle[index] = digit;
    ScriptedHost host;
    host.setPuzzle(puzzle);
    SolverRun run;
    run.solve(host);

    // Unlike a solved or cancelled run, this one goes straight from the dialog to the controls,
    // with no final pump.
    const Calls statusAndEnd = {
        "SetStatusText  No solution found!", "ErrorDialog Could not find any solution!", "EnableControls 1"};
    EXPECT_EQ(Calls(host.calls.end() - 3, host.calls.end()), statusAndEnd);
    // The try is counted although it places nothing; with no guess to return to, no back step
    // follows.
    EXPECT_EQ(run.TCount, 1u);
    EXPECT_EQ(run.BCount, 0u);
    // Round 1 deduced 7 in cell 1,2 and showed it; round 2 found the dead cell.
    EXPECT_EQ(run.CCount, 1u);
    std::string shown = puzzle;
    shown[9] = '7';
    EXPECT_EQ(host.grid(), shown);
    EXPECT_EQ(host.marks[0][1], 6);
    EXPECT_FALSE(run.isRunning());
    EXPECT_FALSE(run.isSingleStep());

    // The window can edit and solve again.
    host.setPuzzle(Solution);
    run.solve(host);
    EXPECT_EQ(host.status, (StatusText{StatusText::Kind::Solved, 1, 0, 0}));
}

// Single-step mode: the run pauses after every round, Solve lets one more
// round run, and Recent marks exactly the cells placed in the latest round.
TEST(SolverRun, singleStepRunsOneRoundPerSolve)
{
    ScriptedHost host;
    host.singleStep = true;
    host.setPuzzle(Easy);
    SolverRun run;
    std::string before = Easy;
    int rounds = 0;
    int sleepsAtRound = 0;
    host.everyPump = [&] {
        // The pump itself is the last entry of the log, so the entry before it tells whether this
        // pump follows a round's display or a sleep.
        const std::string &last = host.calls[host.calls.size() - 2];
        if (last.rfind("SetStatusText  Solving puzzle - Round: ", 0) == 0) {
            ++rounds;
            EXPECT_EQ(last, "SetStatusText  Solving puzzle - Round: " + std::to_string(rounds));
            // A paused run has Stop set; the solve call that resumes it clears the flag.
            EXPECT_TRUE(run.stopRequested());
            const std::string now = host.grid();
            const std::string marks = host.markGrid();
            for (int i = 0; i < 81; ++i)
                EXPECT_EQ((marks[i] - '0') & CellMark::Recent ? 1 : 0, before[i] != now[i] ? 1 : 0) << i;
            before = now;
            sleepsAtRound = host.sleeps;
        } else if (host.sleeps == sleepsAtRound + 3) {
            // This also fires in the final pump, where sleeps is 15 and sleepsAtRound 12; the run
            // must ignore that call, as the single SingleStepChecked below confirms.
            run.solve(host); // resumes; the wait ends
            EXPECT_FALSE(run.stopRequested());
        }
    };
    run.solve(host);

    EXPECT_EQ(rounds, 5);
    // Each of the five rounds, the solving one included, pauses until the third sleep.
    EXPECT_EQ(host.sleeps, 5 * 3);
    EXPECT_EQ(host.callsStartingWith("Sleep"), Calls(15, "Sleep 100"));
    EXPECT_EQ(host.callsStartingWith("SingleStepChecked").size(), 1u);
    EXPECT_EQ(host.status, (StatusText{StatusText::Kind::Solved, 5, 0, 0}));
    EXPECT_EQ(host.grid(), Solution);
    EXPECT_FALSE(run.isRunning());
    EXPECT_FALSE(run.isSingleStep());
}

// The first guess, in cell 1,1, fails; the back step returns to the bottom
// of the stack and its last candidate is a forced guess, sure like a deduction.
TEST(SolverRun, retriedFirstGuessIsSure)
{
    ScriptedHost host;
    host.singleStep = true;
    host.setPuzzle("....1..8..7...9...3........4...5.3...6.9..5.1..1.7.....9...3...84.7.1..97.58...6.");
    SolverRun run;
    std::vector<std::string> texts;
    std::vector<int> firstCellMarks;
    std::vector<std::uint32_t> backSteps;
    host.everyPump = [&] {
        if (host.calls[host.calls.size() - 2].rfind("SetStatusText  Solving puzzle", 0) == 0) {
            texts.push_back(host.texts[0][0]);
            firstCellMarks.push_back(host.marks[0][0]);
            backSteps.push_back(run.BCount);
        } else {
            // Each pause ends at its first pump, so the three lists get one entry per round and
            // index 0 is round 1.
            run.solve(host);
        }
    };
    run.solve(host);

    ASSERT_EQ(host.status, (StatusText{StatusText::Kind::Solved, 18, 3, 1}));
    // std::find gives the list's size when no round has a back step; the assertion below then
    // stops the test before the value is used as an index. With 18 entries, the limit of 17 also
    // puts the retry before the last round.
    const auto retry = std::find(backSteps.begin(), backSteps.end(), 1u) - backSteps.begin();
    ASSERT_LT(retry, 17);
    // The round of the first guess leaves Recent alone on cell 1,1, with the
    // smaller of its two candidates; after the back step the larger one is sure.
    const auto guess
        = std::find(firstCellMarks.begin(), firstCellMarks.end(), CellMark::Recent) - firstCellMarks.begin();
    ASSERT_LT(guess, retry);
    EXPECT_EQ(firstCellMarks[retry], CellMark::Sure | CellMark::Recent);
    EXPECT_LT(texts[guess], texts[retry]);
    EXPECT_EQ(texts.back(), texts[retry]);
}

TEST(SolverRun, singleStepStopAfterSolvingRoundCancels)
{
    ScriptedHost host;
    host.singleStep = true;
    host.setPuzzle("." + Solution.substr(1));
    SolverRun run;
    host.script[3] = [&] { run.requestStop(); }; // the second pump of the pause
    run.solve(host);

    // The board is complete after round 1, yet a stop during the pause turns the result into
    // cancelled, and the digits placed stay.
    EXPECT_EQ(host.calls,
        (Calls{"SingleStepChecked", "EnableControls 0", RoundOne, "ProcessMessages", "Sleep 100",
            "ProcessMessages", "Sleep 100", "ProcessMessages", Cancelled, "ProcessMessages",
            "EnableControls 1"}));
    EXPECT_EQ(host.grid(), Solution);
    EXPECT_TRUE(run.stopRequested());
}

TEST(SolverRun, stopIsHandledAtTheNextProgressDisplay)
{
    ScriptedHost host;
    host.recordCells = true;
    host.setPuzzle(Hard);
    SolverRun run;
    std::size_t callsAtStop = 0;
    std::string shownAtStop;
    // Pump 2 belongs to round 11; the log's size taken here separates what the run does after the
    // stop.
    host.script[2] = [&] {
        run.requestStop();
        callsAtStop = host.calls.size();
        shownAtStop = host.grid();
    };
    run.solve(host);

    EXPECT_EQ(run.CCount, 11u);
    EXPECT_TRUE(run.stopRequested());
    EXPECT_FALSE(run.isRunning());
    EXPECT_FALSE(run.isSingleStep());
    // The round whose display handled Stop is the last one; its board is
    // already shown, so the end of the stopped run writes no cell.
    const Calls after(host.calls.begin() + static_cast<long>(callsAtStop), host.calls.end());
    EXPECT_EQ(after, (Calls{Cancelled, "ProcessMessages", "EnableControls 1"}));
    EXPECT_EQ(host.grid(), shownAtStop);
    EXPECT_NE(shownAtStop, Hard);
}

TEST(SolverRun, quitDuringRunEndsItCancelled)
{
    ScriptedHost host;
    host.setPuzzle(Hard);
    SolverRun run;
    bool refusedClose = false;
    // Pump 5 belongs to round 41, since 4 * 10 + 1 is 41.
    host.script[5] = [&] {
        run.requestStop();
        refusedClose = run.isRunning(); // the window refuses to close while Run is set
    };
    bool closes = false;
    host.script[6] = [&] { closes = !run.isRunning(); }; // the run's final pump: a second Quit closes
    run.solve(host);

    EXPECT_TRUE(refusedClose);
    EXPECT_TRUE(closes);
    EXPECT_EQ(run.CCount, 41u);
    EXPECT_EQ(host.status.kind, StatusText::Kind::Cancelled);
}

TEST(SolverRun, cellsReplacedDuringRunKeepTheNewCells)
{
    ScriptedHost host;
    host.recordCells = true;
    host.setPuzzle(Hard);
    SolverRun run;
    std::size_t callsAtLoad = 0;
    // The new cells arrive while the run still holds digits for the old puzzle; cellsReplaced has
    // to keep it from writing those over them.
    host.script[2] = [&] {
        host.setPuzzle(Easy); // Load: new texts, marks of the rows read cleared
        for (auto &column : host.marks)
            column.fill(0);
        run.cellsReplaced();
        EXPECT_TRUE(run.stopRequested());
        EXPECT_FALSE(run.isSingleStep());
        callsAtLoad = host.calls.size();
    };
    run.solve(host);

    EXPECT_EQ(host.grid(), Easy);
    EXPECT_EQ(host.markGrid(), allMarks('0'));
    EXPECT_EQ(run.CCount, 11u);
    const Calls after(host.calls.begin() + static_cast<long>(callsAtLoad), host.calls.end());
    EXPECT_EQ(after, (Calls{Cancelled, "ProcessMessages", "EnableControls 1"}));
    EXPECT_FALSE(run.isRunning());

    // A later run works normally again.
    host.setPuzzle(Easy);
    run.solve(host);
    EXPECT_EQ(host.grid(), Solution);
}

TEST(SolverRun, cellsReplacedWhilePausedEndsTheRun)
{
    ScriptedHost host;
    host.singleStep = true;
    host.setPuzzle(Easy);
    SolverRun run;
    // Pump 1 is the display of round 1 and pumps 2 and 3 belong to its pause, so the cells change
    // while the run is waiting.
    host.script[3] = [&] {
        host.setPuzzle(Empty); // New
        run.cellsReplaced();
    };
    run.solve(host);

    EXPECT_EQ(host.grid(), Empty);
    EXPECT_EQ(host.status.kind, StatusText::Kind::Cancelled);
    EXPECT_EQ(run.CCount, 1u);
    EXPECT_FALSE(run.isRunning());
    EXPECT_FALSE(run.isSingleStep());
}

TEST(SolverRun, cellsReplacedOutsideRunDoesNothing)
{
    SolverRun run;
    run.cellsReplaced();
    EXPECT_FALSE(run.stopRequested());
    EXPECT_FALSE(run.isSingleStep());

    // A run that starts afterwards must still write its digits, so the earlier call may leave
    // nothing behind that holds writes back.
    ScriptedHost host;
    host.setPuzzle("." + Solution.substr(1));
    run.solve(host);
    EXPECT_EQ(host.grid(), Solution);
}

TEST(SolverRun, solveOutsideSingleStepDuringRunIsIgnored)
{
    ScriptedHost host;
    host.setPuzzle(Hard);
    SolverRun run;
    // This call comes from inside the outer solve. It has to return before SingleStepChecked,
    // which the log below shows once, and leave the outer run's rounds and flags alone.
    host.script[2] = [&] {
        run.solve(host);
        EXPECT_TRUE(run.isRunning());
        EXPECT_TRUE(run.active());
        EXPECT_FALSE(run.stopRequested());
    };
    run.solve(host);

    EXPECT_EQ(host.callsStartingWith("SingleStepChecked").size(), 1u);
    EXPECT_EQ(host.callsStartingWith("EnableControls"), (Calls{"EnableControls 0", "EnableControls 1"}));
    EXPECT_EQ(run.CCount, 14796u);
    EXPECT_EQ(host.grid(), HardSolution);
    EXPECT_FALSE(run.isRunning());
}

TEST(SolverRun, solveInFinalPumpIsIgnored)
{
    ScriptedHost host;
    host.singleStep = true;
    host.setPuzzle(Solution);
    SolverRun run;
    host.script[2] = [&] { run.solve(host); }; // resumes the pause after round 1
    host.script[3] = [&] { // the final pump, after Run is cleared
        EXPECT_FALSE(run.isRunning());
        EXPECT_TRUE(run.isSingleStep());
        // Run is already clear but Step is still set and the outer solve hasn't returned, so Run
        // alone can't tell that a new run must not start here.
        run.solve(host);
        EXPECT_FALSE(run.isRunning());
    };
    run.solve(host);

    EXPECT_EQ(host.calls,
        (Calls{"SingleStepChecked", "EnableControls 0", RoundOne, "ProcessMessages", "Sleep 100",
            "ProcessMessages", SolvedInOne, "ProcessMessages", "EnableControls 1"}));
    EXPECT_FALSE(run.isRunning());
    EXPECT_FALSE(run.isSingleStep());
    EXPECT_FALSE(run.active());
}

TEST(SolverRun, leftoverFlagsDoNotKeepANewRunFromStarting)
{
    ScriptedHost host;
    host.setPuzzle(Easy);
    SolverRun run;
    // Step without a run is no paused run; Load sets Stop also outside a run.
    SolverRunTestAccess::setFlags(run, false, true, true);
    // Taken for a resume, this call would return without a run; with the old Stop still in force,
    // the run would end cancelled.
    run.solve(host);

    EXPECT_EQ(host.callsStartingWith("SingleStepChecked").size(), 1u);
    EXPECT_EQ(host.status, (StatusText{StatusText::Kind::Solved, 5, 0, 0}));
    EXPECT_FALSE(run.isRunning());
    EXPECT_FALSE(run.isSingleStep());
}

// ShowResult needs no run: it picks the text from Stop and reads the counters, which are public
// and set directly here.
TEST(SolverRun, showResultReadsStopAndCounters)
{
    ScriptedHost host;
    SolverRun run;
    run.CCount = 3;
    run.TCount = 2;
    run.BCount = 1;
    run.ShowResult(host);
    EXPECT_EQ(formatStatus(host.status), "  Solution found: 3 rounds, 2 tries, 1 back steps");
    run.requestStop();
    run.ShowResult(host);
    EXPECT_EQ(formatStatus(host.status), " Solving cancelled by user");
}

} // namespace
