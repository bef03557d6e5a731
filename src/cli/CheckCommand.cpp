/*
 * Tells for each puzzle whether it has one solution, several or none. With --lines the work goes
 * to runLineJobs with checkLine; otherwise checkFiles reads the files in order, turns the cell
 * texts into a puzzle and prints one answer for each file it can read. An unreadable file does not
 * stop the others, and the exit status is that of the worst result.
 */
#include "cli/CheckCommand.h"

#include "analysis/SolutionCounter.h"
#include "cli/CheckLine.h"
#include "cli/FileInput.h"
#include "cli/JobsOption.h"
#include "cli/LineJobs.h"
#include "cli/Usage.h"
#include "common/FileNames.h"
#include "engine/CellNumber.h"
#include "files/PuzzleFile.h"

#include <QDir>

#include <cstdio>

namespace {

// The givens as the solver would take them from the cell texts; a text that
// is no digit 1..9 makes the puzzle erroneous, so it becomes a value that
// conflicts.
Puzzle puzzleOf(const CellTexts &cells)
{
    // Lies outside 1 to 9 and is not 0 either, which would make a bad text pass for an empty cell.
    constexpr std::uint8_t Erroneous = 10;
    Puzzle puzzle{};
    for (int col = 0; col < 9; ++col) {
        for (int row = 0; row < 9; ++row) {
            const QString &text = cells[col][row];
            if (text.isEmpty())
                continue;
            const QByteArray latin1 = text.toLatin1();
            const std::optional<std::int32_t> value = parseCellNumber(
                trimCell(std::string_view(latin1.constData(), static_cast<std::size_t>(latin1.size()))));
            const bool digit = value && *value >= 1 && *value <= 9;
            puzzle[row * 9 + col] = digit ? static_cast<std::uint8_t>(*value) : Erroneous;
        }
    }
    return puzzle;
}

int checkFiles(const QStringList &files)
{
    // Only ever rises: after an unreadable file (2), a puzzle with several solutions gives qMax(2,
    // 1) and leaves it at 2.
    int status = 0;
    for (const QString &file : files) {
        QByteArray errorText;
        const std::optional<QByteArray> bytes = readInputFile(file, errorText);
        if (!bytes) {
            std::fprintf(stderr, "gridvane-cli: %s\n", errorText.constData());
            status = 2;
            continue;
        }
        const LoadedPuzzle loaded = readPuzzle(*bytes);
        if (loaded.badField) {
            std::fprintf(stderr, "Error reading data from:\n%s\n", nativeFileName(file).constData());
            status = 2;
            continue;
        }
        const char *answer = "unique";
        switch (checkUniqueness(puzzleOf(loaded.cells))) {
        case Uniqueness::Unique:
            break;
        case Uniqueness::Multiple:
            answer = "multiple solutions";
            status = qMax(status, 1);
            break;
        case Uniqueness::None:
            answer = "no solution";
            status = qMax(status, 1);
            break;
        }
        // If output fails, the answers for later files would be lost too, so the loop ends here.
        if (!writeStandardOutput(nativeFileName(file) + ": " + answer + '\n')) {
            std::perror("gridvane-cli: cannot write to standard output");
            return 2;
        }
    }
    return status;
}

} // namespace

int runCheckCommand(const QStringList &args)
{
    LineCommandLine line;
    int status = 0;
    if (!parseLineCommandLine(args, false, line, status))
        return status;
    const QStringList &files = line.files;

    if (!line.lines) {
        // Refused and not ignored, since the files are checked one after another here.
        if (line.jobs > 0)
            return usageError("--jobs works only with --lines");
        if (files.isEmpty())
            return usageError("check needs at least one FILE");
        return checkFiles(files);
    }
    if (files.size() > 1)
        return usageError("check --lines reads one FILE, or standard input");
    // With no FILE, value(0) is an empty string, which stands for standard input.
    return runLineJobs(files.value(0), line.jobs > 0 ? line.jobs : defaultJobs(), checkLine);
}
