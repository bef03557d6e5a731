#include "engine/SolveBoard.h"

#include "engine/SolverHost.h"
#include "engine/SolverRun.h"

#include <utility>

namespace {

// Keeps the cells of a run that nobody watches: no dialog, no event, no
// single-step mode. The run writes cell texts thousands of times on a hard
// puzzle, always "" or one digit, so the host notes each write as one
// character and puts the texts together when the run has ended.
class UnseenHost final : public SolverHost
{
public:
    explicit UnseenHost(SolvedBoard &result) : m_result(result) { }

    std::string GetCellText(int col, int row) override
    {
        const int p = col * 9 + row;
        if (m_written[p] == NotWritten)
            return m_result.texts[p];
        return m_written[p] == Cleared ? std::string() : std::string(1, m_written[p]);
    }
    void SetCellText(int col, int row, std::string_view text) override
    {
        m_written[col * 9 + row] = text.empty() ? Cleared : text.front();
    }
    int GetCellMark(int col, int row) override { return m_result.marks[col * 9 + row]; }
    void SetCellMark(int col, int row, int mark) override
    {
        m_result.marks[col * 9 + row] = static_cast<std::uint8_t>(mark);
    }
    void SetStatusText(const StatusText &text) override { m_lastKind = text.kind; }
    void ErrorDialog(const char *) override { }
    void ProcessMessages() override { }
    void Sleep(int) override { }
    bool SingleStepChecked() override { return false; }
    void EnableControls(bool) override { }

    StatusText::Kind lastKind() const { return m_lastKind; }

    // Puts the texts the run wrote into the result.
    void storeTexts()
    {
        for (int p = 0; p < 81; ++p) {
            if (m_written[p] == Cleared)
                m_result.texts[p].clear();
            else if (m_written[p] != NotWritten)
                m_result.texts[p].assign(1, m_written[p]);
        }
    }

private:
    static constexpr char NotWritten = '\0';
    static constexpr char Cleared = '.';

    SolvedBoard &m_result;
    // What the run last wrote into each cell: the digit, Cleared for "".
    std::array<char, 81> m_written{};
    StatusText::Kind m_lastKind = StatusText::Kind::Empty;
};

} // namespace

StatusText SolvedBoard::status() const
{
    switch (outcome) {
    case Outcome::Solved:
        return StatusText{StatusText::Kind::Solved, rounds, tries, backSteps};
    case Outcome::Erroneous:
        return StatusText{StatusText::Kind::Erroneous};
    case Outcome::NoSolution:
        break;
    }
    return StatusText{StatusText::Kind::NoSolution};
}

SolvedBoard solveBoard(BoardTexts texts)
{
    SolvedBoard result;
    result.texts = std::move(texts);
    UnseenHost host(result);
    SolverRun run;
    run.solve(host);
    host.storeTexts();

    // Nothing stops this run, so it ends solved, erroneous or without a
    // solution, and its last status text says which.
    switch (host.lastKind()) {
    case StatusText::Kind::Solved:
        result.outcome = SolvedBoard::Outcome::Solved;
        break;
    case StatusText::Kind::Erroneous:
        result.outcome = SolvedBoard::Outcome::Erroneous;
        break;
    default:
        result.outcome = SolvedBoard::Outcome::NoSolution;
        break;
    }
    result.rounds = run.CCount;
    result.tries = run.TCount;
    result.backSteps = run.BCount;
    return result;
}
