#include "SolveFiles.h"

#include "FileInput.h"
#include "FileNames.h"
#include "PuzzleFile.h"
#include "SolverHost.h"
#include "SolverRun.h"

#include <array>
#include <cstdio>
#include <string>

namespace {

// Keeps what the window would show: cell texts and marks, the status text.
// No dialogs, no events, no single-step mode.
class RecordingHost final : public SolverHost
{
public:
    explicit RecordingHost(const CellTexts &texts)
    {
        for (int col = 0; col < 9; ++col) {
            for (int row = 0; row < 9; ++row)
                m_texts[col * 9 + row] = texts[col][row].toStdString();
        }
    }

    std::string GetCellText(int col, int row) override { return m_texts[col * 9 + row]; }
    void SetCellText(int col, int row, std::string_view text) override { m_texts[col * 9 + row] = text; }
    int GetCellMark(int col, int row) override { return m_marks[col * 9 + row]; }
    void SetCellMark(int col, int row, int mark) override { m_marks[col * 9 + row] = mark; }
    void SetStatusText(const StatusText &text) override { m_status = text; }
    void ErrorDialog(const char *) override { }
    void ProcessMessages() override { }
    void Sleep(int) override { }
    bool SingleStepChecked() override { return false; }
    void EnableControls(bool) override { }

    const StatusText &status() const { return m_status; }

    CellTexts texts() const
    {
        CellTexts texts;
        for (int col = 0; col < 9; ++col) {
            for (int row = 0; row < 9; ++row)
                texts[col][row] = QString::fromStdString(m_texts[col * 9 + row]);
        }
        return texts;
    }

    // The nine lines of marks, each nine words joined by ",".
    QByteArray markLines() const
    {
        QByteArray lines;
        for (int row = 0; row < 9; ++row) {
            for (int col = 0; col < 9; ++col) {
                if (col > 0)
                    lines += ',';
                lines += QByteArray::number(m_marks[col * 9 + row]);
            }
            lines += '\n';
        }
        return lines;
    }

private:
    std::array<std::string, 81> m_texts;
    std::array<int, 81> m_marks{};
    StatusText m_status;
};

void PrintError(const QByteArray &text)
{
    std::fprintf(stderr, "%s\n", text.constData());
}

} // namespace

int SolveFiles(const QStringList &files, bool withMarks)
{
    int status = 0;
    bool firstBlock = true;
    for (const QString &file : files) {
        QByteArray errorText;
        const std::optional<QByteArray> bytes = ReadInputFile(file, errorText);
        if (!bytes) {
            PrintError("gridvane-cli: " + errorText);
            status = 2;
            continue;
        }
        const LoadedPuzzle puzzle = ReadPuzzle(*bytes);
        if (puzzle.badField) {
            PrintError("Error reading data from:\n" + NativeFileName(file));
            status = 2;
            continue;
        }

        RecordingHost host(puzzle.cells);
        SolverRun run;
        run.Solve(host);
        if (host.status().kind != StatusText::Kind::Solved)
            status = qMax(status, 1);

        QByteArray block;
        if (!firstBlock)
            block += '\n';
        firstBlock = false;
        if (files.size() > 1)
            block += "==> " + NativeFileName(file) + " <==\n";
        block += QByteArray::fromStdString(FormatStatus(host.status()));
        block += '\n';
        for (const QString &line : PuzzleFileLines(puzzle.comment, host.texts()))
            block += line.toUtf8() + '\n';
        if (withMarks)
            block += host.markLines();
        if (!WriteStandardOutput(block)) {
            std::perror("gridvane-cli: cannot write to standard output");
            return 2;
        }
    }
    return status;
}
