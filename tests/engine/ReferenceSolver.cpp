/*
 * Solves a puzzle by filling cells that have a single candidate and guessing when a whole pass
 * fills none. Each guess saves the board on a stack, and a dead end restores the latest one that
 * still has a digit to try. The counters, cell marks and shown board are kept along the way so
 * that tests can compare them with the engine's run, which makes scan order and the moment of each
 * count part of the result.
 */
#include "ReferenceSolver.h"

#include "engine/DigitSet.h"
#include "engine/SolverState.h"

#include <memory>

namespace {

struct StackEntry
{
    int Col = 1;
    int Row = 1;
    // The digits not yet tried in this cell; the one being tried has already been taken out.
    DigitSet Alternatives;
    Board board;
};

struct Reference
{
    SolverState s;
    std::array<StackEntry, 82> SolverStack; // slots 1..81
    int SP = 1;
    int Col = 1;
    int Row = 1;
    DigitSet Alternatives;
    std::uint8_t mark = 6;
    ReferenceResult result;

    // Maps 1-based coordinates to the column-by-column array: (1,1) is 0, (2,1) is 9 and (9,9) is
    // 80.
    std::uint8_t &markAt(int c, int r) { return result.marks[(c - 1) * 9 + r - 1]; }

    // The guessing phase; false when nothing is left to try.
    bool guess()
    {
        ++result.TCount;
        // Above the largest possible count of 9, so any empty cell can win. The strict comparison
        // below keeps the first of equals, going down column 1 first.
        int bound = 10;
        bool picked = false;
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r)
                if (s.board[c][r] == 0 && s.Candidates[c][r].Count < bound) {
                    bound = s.Candidates[c][r].Count;
                    Col = c;
                    Row = r;
                    picked = true;
                }
        int n = 0;
        if (picked) {
            // An empty cell without candidates gives 0, which sends the run into the backtracking
            // loop below.
            n = TakeLowest(s.Candidates[Col][Row]);
            Alternatives = s.Candidates[Col][Row];
        }
        // Entries whose alternatives are used up are popped one after another, each adding to
        // BCount, until one yields a digit or the stack is empty.
        while (n == 0 && SP > 1) {
            --SP;
            ++result.BCount;
            Col = SolverStack[SP].Col;
            Row = SolverStack[SP].Row;
            s.board = SolverStack[SP].board;
            Alternatives = SolverStack[SP].Alternatives;
            n = TakeLowest(Alternatives);
        }
        if (n == 0)
            return false;
        // 6 marks a cell at the bottom of the stack with no alternative left, where the digit is
        // forced; 4 marks a real guess. Cells filled later take the same mark until the next
        // guess.
        mark = SP == 1 && Alternatives.Count == 0 ? 6 : 4;
        markAt(Col, Row) |= mark;
        // The board is saved before the digit is written, so restoring it empties the cell again
        // for the next alternative.
        SolverStack[SP] = StackEntry{Col, Row, Alternatives, s.board};
        // Slot 81 is the last one, so SP stays there.
        if (SP < 81)
            ++SP;
        s.board[Col][Row] = static_cast<std::uint8_t>(n);
        return true;
    }

    void solve(const Board &givens)
    {
        s.board = givens;
        result.shown = givens;
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r)
                markAt(c, r) = givens[c][r] != 0 ? 3 : 0;
        // Returning here leaves the outcome at its initial Erroneous, with all counters at 0.
        if (s.CheckBoard() == CheckResult::Conflict)
            return;

        for (;;) {
            s.RebuildAllBoxes();
            s.RebuildAllColumns();
            s.RebuildAllRows();
            bool changed = false;
            for (int c = 1; c <= 9; ++c)
                for (int r = 1; r <= 9; ++r) {
                    s.Candidates[c][r] = s.CellCandidates(c, r);
                    if (s.board[c][r] == 0 && s.Candidates[c][r].Count == 1) {
                        s.board[c][r] = static_cast<std::uint8_t>(TakeLowest(s.Candidates[c][r]));
                        Col = c;
                        Row = r;
                        // The three units are refreshed at once so that later cells of the same
                        // pass see the new digit. Otherwise two cells of one unit could receive
                        // the same one.
                        s.RebuildBox(c, r);
                        s.RebuildColumn(c);
                        s.RebuildRow(r);
                        markAt(c, r) |= mark;
                        changed = true;
                    }
                }
            const bool solved = s.CheckBoard() == CheckResult::Solved;
            // The short circuit matters, since guess() changes the board and counters. It runs
            // only after a pass that filled nothing, when the candidate table still matches the
            // board.
            if (!changed && !solved && !guess()) {
                result.outcome = ReferenceResult::Outcome::NoSolution;
                return;
            }
            // The count is tested before it is raised, so the shown board changes in rounds 0, 10,
            // 20 and so on. After NoSolution it can therefore lag behind the working board.
            if (result.CCount % 10 == 0)
                result.shown = s.board;
            ++result.CCount;
            if (solved) {
                result.outcome = ReferenceResult::Outcome::Solved;
                result.shown = s.board;
                return;
            }
        }
    }
};

} // namespace

ReferenceResult referenceSolve(const Board &givens)
{
    // About 20 KB of stack slots: kept off the test's call stack.
    auto reference = std::make_unique<Reference>();
    reference->solve(givens);
    return reference->result;
}
