#include "SolveLines.h"

#include "FileNames.h"
#include "LineStream.h"
#include "SolverHost.h"
#include "SolverRun.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

enum class Outcome : std::uint8_t { Solved, Erroneous, Unsolvable };

struct Result
{
    std::array<char, 81> board{}; // row by row, '.' for an empty cell
    Outcome outcome = Outcome::Unsolvable;
    std::uint32_t rounds = 0;
    std::uint32_t tries = 0;
    std::uint32_t backSteps = 0;
};

bool IsPuzzle(std::string_view line)
{
    if (line.size() < 81)
        return false;
    for (std::size_t i = 0; i < 81; ++i) {
        const char c = line[i];
        if (c != '.' && (c < '0' || c > '9'))
            return false;
    }
    return true;
}

// A host that keeps only what the result needs: one character per cell and
// the kind of the last status text. Nothing is shown and no event is pumped.
class LeanHost final : public SolverHost
{
public:
    // cells: row by row, as on the input line.
    void Load(std::string_view cells)
    {
        for (int row = 0; row < 9; ++row) {
            for (int col = 0; col < 9; ++col) {
                const char c = cells[static_cast<std::size_t>(row * 9 + col)];
                m_cells[col * 9 + row] = (c >= '1' && c <= '9') ? c : '.';
            }
        }
        m_marks.fill(0);
        m_kind = StatusText::Kind::Empty;
    }

    std::string GetCellText(int col, int row) override
    {
        const char c = m_cells[col * 9 + row];
        return c == '.' ? std::string() : std::string(1, c);
    }
    void SetCellText(int col, int row, std::string_view text) override
    {
        m_cells[col * 9 + row] = text.empty() ? '.' : text.front();
    }
    int GetCellMark(int col, int row) override { return m_marks[col * 9 + row]; }
    void SetCellMark(int col, int row, int mark) override
    {
        m_marks[col * 9 + row] = static_cast<std::uint8_t>(mark);
    }
    void SetStatusText(const StatusText &text) override { m_kind = text.kind; }
    void ErrorDialog(const char *) override { }
    void ProcessMessages() override { }
    void Sleep(int) override { }
    bool SingleStepChecked() override { return false; }
    void EnableControls(bool) override { }

    StatusText::Kind kind() const { return m_kind; }

    // The board row by row, as on the output line.
    void Store(std::array<char, 81> &board) const
    {
        for (int row = 0; row < 9; ++row) {
            for (int col = 0; col < 9; ++col)
                board[static_cast<std::size_t>(row * 9 + col)] = m_cells[col * 9 + row];
        }
    }

private:
    std::array<char, 81> m_cells{}; // column by column
    std::array<std::uint8_t, 81> m_marks{};
    StatusText::Kind m_kind = StatusText::Kind::Empty;
};

void AppendNumber(std::string &out, std::uint32_t value)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

void AppendResult(std::string &out, const Result &result)
{
    out.append(result.board.data(), result.board.size());
    switch (result.outcome) {
    case Outcome::Solved:
        out.append("\tsolved\t");
        break;
    case Outcome::Erroneous:
        out.append("\terroneous\t");
        break;
    default:
        out.append("\tunsolvable\t");
        break;
    }
    AppendNumber(out, result.rounds);
    out += '\t';
    AppendNumber(out, result.tries);
    out += '\t';
    AppendNumber(out, result.backSteps);
    out += '\n';
}

// Solves one puzzle line after another with a host and run of its own.
class SolveLineWorker final : public LineWorker
{
public:
    int Work(std::string_view line, std::size_t number, std::string &out, std::string &messages) override
    {
        if (!IsPuzzle(line)) {
            messages += "gridvane-cli: line ";
            messages += std::to_string(number);
            messages += ": not a puzzle (81 cells of 1-9, 0 or . expected)\n";
            out.append(line);
            out.append("\tinvalid\n");
            return 2;
        }
        m_host.Load(line);
        m_run.Solve(m_host);
        Result result;
        m_host.Store(result.board);
        switch (m_host.kind()) {
        case StatusText::Kind::Solved:
            result.outcome = Outcome::Solved;
            break;
        case StatusText::Kind::Erroneous:
            result.outcome = Outcome::Erroneous;
            break;
        default:
            result.outcome = Outcome::Unsolvable;
            break;
        }
        result.rounds = m_run.CCount;
        result.tries = m_run.TCount;
        result.backSteps = m_run.BCount;
        AppendResult(out, result);
        return result.outcome == Outcome::Solved ? 0 : 1;
    }

private:
    LeanHost m_host;
    SolverRun m_run;
};

} // namespace

int SolveLines(const QString &inputFile, int jobs)
{
    QByteArray errorText;
    const int fd = OpenLineInput(inputFile, errorText);
    if (fd < 0) {
        std::fprintf(stderr, "gridvane-cli: %s\n", errorText.constData());
        return 2;
    }
    const QByteArray inputName
        = fd == STDIN_FILENO ? QByteArray("standard input") : NativeFileName(inputFile);
    const int status = StreamLines(fd, inputName, jobs, [] { return std::make_unique<SolveLineWorker>(); });
    if (fd != STDIN_FILENO)
        ::close(fd);
    return status;
}
