#include "CheckCommand.h"

#include "CellNumber.h"
#include "CheckLine.h"
#include "FileInput.h"
#include "FileNames.h"
#include "JobsOption.h"
#include "LineJobs.h"
#include "PuzzleFile.h"
#include "Usage.h"
#include "analysis/SolutionCounter.h"

#include <QDir>

#include <cstdio>

namespace {

// The givens as the solver would take them from the cell texts; a text that
// is no digit 1..9 makes the puzzle erroneous, so it becomes a value that
// conflicts.
Puzzle PuzzleOf(const CellTexts &cells)
{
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

int CheckFiles(const QStringList &files)
{
    int status = 0;
    for (const QString &file : files) {
        QByteArray errorText;
        const std::optional<QByteArray> bytes = ReadInputFile(file, errorText);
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
        switch (CheckUniqueness(PuzzleOf(loaded.cells))) {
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
        if (!WriteStandardOutput(nativeFileName(file) + ": " + answer + '\n')) {
            std::perror("gridvane-cli: cannot write to standard output");
            return 2;
        }
    }
    return status;
}

} // namespace

int RunCheckCommand(const QStringList &args)
{
    bool lines = false;
    int jobs = 0;
    bool jobsGiven = false;
    QStringList files;

    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (optionsEnded || arg == u"-" || !arg.startsWith(u'-')) {
            files.append(arg);
        } else if (arg == u"--") {
            optionsEnded = true;
        } else if (arg == u"--lines") {
            lines = true;
        } else if (arg == u"--jobs" || arg.startsWith(u"--jobs=")) {
            QString value;
            if (arg == u"--jobs") {
                if (i + 1 >= args.size())
                    return UsageError("--jobs needs a number");
                value = args[++i];
            } else {
                value = arg.mid(7);
            }
            jobs = ParseJobs(value);
            if (jobs == 0)
                return UsageError("--jobs needs a whole number from 1 on");
            jobsGiven = true;
        } else {
            return UsageError(qPrintable(QStringLiteral("unknown option %1").arg(arg)));
        }
    }

    if (!lines) {
        if (jobsGiven)
            return UsageError("--jobs works only with --lines");
        if (files.isEmpty())
            return UsageError("check needs at least one FILE");
        return CheckFiles(files);
    }
    if (files.size() > 1)
        return UsageError("check --lines reads one FILE, or standard input");
    return RunLineJobs(files.value(0), jobsGiven ? jobs : DefaultJobs(), CheckLine);
}
