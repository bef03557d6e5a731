#include "SolverCore.h"

#include "CellMark.h"

namespace {

std::uint8_t &MarkOf(SolverCore::Marks &marks, int col, int row)
{
    return marks[(col - 1) * 9 + row - 1];
}

} // namespace

void SolverCore::Start(const Board &board)
{
    m_state.board = board;
    m_sp = 1;
    m_col = 1;
    m_row = 1;
    m_alternatives = DigitSet{};
    m_mark = CellMark::Sure | CellMark::Recent;
}

SolverCore::Outcome SolverCore::RunRound(Marks &marks, std::uint32_t &tries, std::uint32_t &backSteps)
{
    SolverState &s = m_state;
    s.RebuildAllBoxes();
    s.RebuildAllColumns();
    s.RebuildAllRows();

    bool changed = false;
    for (int c = 1; c <= 9; ++c) {
        for (int r = 1; r <= 9; ++r) {
            s.Candidates[c][r] = s.CellCandidates(c, r);
            if (s.board[c][r] == 0 && s.Candidates[c][r].Count == 1) {
                s.board[c][r] = static_cast<std::uint8_t>(TakeLowest(s.Candidates[c][r]));
                m_col = c;
                m_row = r;
                s.RebuildBox(c, r);
                s.RebuildColumn(c);
                s.RebuildRow(r);
                MarkOf(marks, c, r) |= m_mark;
                changed = true;
            }
        }
    }

    const bool solved = s.CheckBoard() == CheckResult::Solved;
    if (!changed && !solved && !Guess(marks, tries, backSteps))
        return Outcome::NoSolution;
    return solved ? Outcome::Solved : Outcome::Open;
}

bool SolverCore::Guess(Marks &marks, std::uint32_t &tries, std::uint32_t &backSteps)
{
    SolverState &s = m_state;
    ++tries;

    int bound = 10;
    bool picked = false;
    for (int c = 1; c <= 9; ++c) {
        for (int r = 1; r <= 9; ++r) {
            if (s.board[c][r] == 0 && s.Candidates[c][r].Count < bound) {
                bound = s.Candidates[c][r].Count;
                m_col = c;
                m_row = r;
                picked = true;
            }
        }
    }

    int n = 0;
    if (picked) {
        n = TakeLowest(s.Candidates[m_col][m_row]);
        m_alternatives = s.Candidates[m_col][m_row];
    }

    while (n == 0 && m_sp > 1) {
        --m_sp;
        ++backSteps;
        const SolverStackEntry &entry = m_stack[m_sp];
        m_col = entry.Col;
        m_row = entry.Row;
        s.board = entry.board;
        m_alternatives = entry.Alternatives;
        n = TakeLowest(m_alternatives);
    }
    if (n == 0)
        return false;

    m_mark = (m_sp == 1 && m_alternatives.Count == 0) ? CellMark::Sure | CellMark::Recent : CellMark::Recent;
    MarkOf(marks, m_col, m_row) |= m_mark;

    m_stack[m_sp] = SolverStackEntry{m_col, m_row, m_alternatives, s.board};
    if (m_sp < 81)
        ++m_sp;

    s.board[m_col][m_row] = static_cast<std::uint8_t>(n);
    return true;
}
