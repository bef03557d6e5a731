#include "engine/SolverRun.h"

#include "engine/CellMark.h"
#include "engine/CellReading.h"
#include "engine/MessageId.h"
#include "engine/SolverCore.h"

#include <array>
#include <bit>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Board-view column and row of each cell of a Board.
struct CellPlace
{
    std::uint8_t col, row;
};

constexpr std::array<CellPlace, 81> makePlaces()
{
    std::array<CellPlace, 81> places{};
    for (int p = 0; p < 81; ++p)
        places[p] = CellPlace{static_cast<std::uint8_t>(p / 9), static_cast<std::uint8_t>(p % 9)};
    return places;
}

constexpr std::array<CellPlace, 81> Places = makePlaces();

constexpr std::string_view DigitText[10] = {"", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

// A cell whose text is not what the run would write for its value.
constexpr std::uint8_t UnknownText = 0xFF;

// One bit for each of the sixteen bytes at a and b that differ, in memory
// order.
inline std::uint64_t differentBytes16(const std::uint8_t *a, const std::uint8_t *b)
{
#if defined(__SSE2__)
    // Every x86-64 processor has SSE2: a byte compare and a mask of its
    // results take a handful of instructions.
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(a));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b));
    return ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, y))) & 0xFFFFu;
#else
    std::uint64_t bits = 0;
    for (int i = 0; i < 16; ++i)
        bits |= static_cast<std::uint64_t>(a[i] != b[i]) << i;
    return bits;
#endif
}

// Calls visit(p) for every cell p whose byte differs in a and b, in order.
// Most cells are unchanged between two displays; the differences are
// gathered into one bit mask first, so that the loop over them is the only
// branch that depends on the data.
template <typename Visit>
void forEachDifference(
    const std::array<std::uint8_t, 81> &a, const std::array<std::uint8_t, 81> &b, Visit visit)
{
    std::uint64_t low = 0; // cells 0..63
    for (int chunk = 0; chunk < 4; ++chunk)
        low |= differentBytes16(a.data() + chunk * 16, b.data() + chunk * 16) << (chunk * 16);
    // cells 64..80
    std::uint64_t high
        = differentBytes16(a.data() + 64, b.data() + 64) | static_cast<std::uint64_t>(a[80] != b[80]) << 16;
    for (; low != 0; low &= low - 1)
        visit(std::countr_zero(low));
    for (; high != 0; high &= high - 1)
        visit(64 + std::countr_zero(high));
}

} // namespace

// One run of the Solve command, from reading the cells to the end of the run.
class SolverRun::Runner
{
public:
    Runner(SolverRun &run, SolverHost &host) : m_run(run), m_host(host) { }

    void SolveRun();

private:
    bool readBoard(Board &board);
    void WriteBoard();
    void writeMarks();
    void endWithoutSolution();
    void endWithError(StatusText::Kind kind, const char *message);
    void endSolvedOrStopped();

    SolverRun &m_run;
    SolverHost &m_host;
    SolverCore m_core;
    // What the run last wrote to the host, or found there when it started.
    std::array<std::uint8_t, 81> m_shownText{};
    SolverCore::Marks m_shownMarks{};
    SolverCore::Marks m_marks{};
};

void SolverRun::solve(SolverHost &host)
{
    if (m_active) {
        // A paused or stepping single-step run goes on; anything else would
        // nest a second run inside this one.
        if (Run && Step)
            Stop = false;
        return;
    }

    m_active = true;
    m_cellsReplaced = false;
    setRun(true);
    setStep(host.SingleStepChecked());
    Runner(*this, host).SolveRun();
    m_active = false;
}

void SolverRun::requestStop()
{
    Stop = true;
    setStep(false);
}

void SolverRun::leaveSingleStep()
{
    setStep(false);
}

void SolverRun::setRun(bool on)
{
    if (Run == on)
        return;
    Run = on;
    if (m_runOrStepChanged)
        m_runOrStepChanged();
}

void SolverRun::setStep(bool on)
{
    if (Step == on)
        return;
    Step = on;
    if (m_runOrStepChanged)
        m_runOrStepChanged();
}

void SolverRun::cellsReplaced()
{
    if (!Run)
        return;
    Stop = true;
    setStep(false);
    m_cellsReplaced = true;
}

void SolverRun::ShowResult(SolverHost &host) const
{
    if (Stop)
        host.SetStatusText(StatusText{StatusText::Kind::Cancelled});
    else
        host.SetStatusText(StatusText{StatusText::Kind::Solved, CCount, TCount, BCount});
}

void SolverRun::Runner::SolveRun()
{
    m_host.EnableControls(false);

    Board board;
    const bool readable = readBoard(board);

    m_run.CCount = 0;
    m_run.BCount = 0;
    m_run.TCount = 0;

    SolverState check;
    check.board = board;
    if (!readable || check.CheckBoard() == CheckResult::Conflict) {
        endWithError(StatusText::Kind::Erroneous, N_("The puzzle has errors!"));
        return;
    }

    m_core.start(check);
    for (;;) {
        m_run.Stop = m_run.Step;
        if (m_run.Step)
            for (std::uint8_t &mark : m_marks)
                mark &= CellMark::Given | CellMark::Sure;

        // The round is counted after its display.
        std::uint32_t done = 0;
        SolverCore::Outcome outcome = m_core.runRounds(1, m_marks, done, m_run.TCount, m_run.BCount);
        if (outcome == SolverCore::Outcome::NoSolution) {
            endWithoutSolution();
            return;
        }

        if (m_run.CCount % 10 == 0 || m_run.Step) {
            WriteBoard();
            writeMarks();
            m_host.SetStatusText(StatusText{StatusText::Kind::Round, m_run.CCount + 1});
            m_host.ProcessMessages();
        }
        ++m_run.CCount;

        while (m_run.Step && m_run.Stop) {
            m_host.Sleep(100);
            m_host.ProcessMessages();
        }

        if (outcome == SolverCore::Outcome::Solved || m_run.Stop) {
            endSolvedOrStopped();
            return;
        }

        // Outside single-step mode the rounds up to the next display call no
        // host operation and nothing can change Stop or Step: they run in one
        // go. Each round would start by setting Stop to Step; both are clear
        // here, so leaving that out changes nothing.
        if (!m_run.Step && m_run.CCount % 10 != 0) {
            outcome
                = m_core.runRounds(10 - m_run.CCount % 10, m_marks, m_run.CCount, m_run.TCount, m_run.BCount);
            if (outcome == SolverCore::Outcome::NoSolution) {
                endWithoutSolution();
                return;
            }
            if (outcome == SolverCore::Outcome::Solved) {
                endSolvedOrStopped();
                return;
            }
        }
    }
}

// Reads the cell texts into board and gives every cell its starting mark.
// False when a text is no number or its value lies outside 0..9.
bool SolverRun::Runner::readBoard(Board &board)
{
    bool readable = true;
    for (int c = 0; c < 9; ++c) {
        for (int r = 0; r < 9; ++r) {
            const int p = c * 9 + r;
            const std::string text = m_host.GetCellText(c, r);
            const CellReading reading = readCellText(text);
            const std::uint8_t value = reading.value;
            readable = readable && reading.readable;
            if (reading.given)
                m_marks[p] = CellMark::Given | CellMark::Sure;
            board.cells[p] = value;
            m_shownText[p] = text == DigitText[value] ? value : UnknownText;

            if (m_host.GetCellMark(c, r) != m_marks[p])
                m_host.SetCellMark(c, r, m_marks[p]);
            m_shownMarks[p] = m_marks[p];
        }
    }
    return readable;
}

// Writes the texts of the cells whose value differs from what the host shows.
void SolverRun::Runner::WriteBoard()
{
    if (m_run.m_cellsReplaced)
        return;
    const std::array<std::uint8_t, 81> &cells = m_core.cells();
    forEachDifference(cells, m_shownText, [&](int p) {
        m_host.SetCellText(Places[p].col, Places[p].row, DigitText[cells[p]]);
        m_shownText[p] = cells[p];
    });
}

// Writes the marks that changed since they were last written.
void SolverRun::Runner::writeMarks()
{
    // Marks change only while cells are filled for the first time.
    if (m_run.m_cellsReplaced || m_marks == m_shownMarks)
        return;
    forEachDifference(m_marks, m_shownMarks, [&](int p) {
        m_host.SetCellMark(Places[p].col, Places[p].row, m_marks[p]);
        m_shownMarks[p] = m_marks[p];
    });
}

void SolverRun::Runner::endWithoutSolution()
{
    writeMarks();
    endWithError(StatusText::Kind::NoSolution, N_("Could not find any solution!"));
}

void SolverRun::Runner::endWithError(StatusText::Kind kind, const char *message)
{
    m_host.SetStatusText(StatusText{kind});
    m_host.ErrorDialog(message);
    m_run.setStep(false);
    m_run.setRun(false);
    m_host.EnableControls(true);
}

void SolverRun::Runner::endSolvedOrStopped()
{
    m_run.ShowResult(m_host);
    m_run.setRun(false);
    WriteBoard();
    writeMarks();
    m_host.ProcessMessages();
    m_run.setStep(false);
    m_host.EnableControls(true);
}
