#include "cli/CheckCommand.h"

#include "analysis/SolutionCounter.h"
#include "bytes/SudFormat.h"
#include "cli/CheckLine.h"
#include "cli/CommandLine.h"
#include "cli/FileInput.h"
#include "cli/JobsOption.h"
#include "cli/LineJobs.h"
#include "cli/Usage.h"
#include "puzzle/CellText.h"

#include <algorithm>
#include <cstdio>

namespace {

// The givens as the solver would take them from the cell texts; a text that
// is no digit 1..9 makes the puzzle erroneous, so it becomes a value that
// conflicts.
Puzzle puzzleOf(const SudCells &cells)
{
    constexpr std::uint8_t Erroneous = 10;
    Puzzle puzzle{};
    for (std::size_t cell = 0; cell < cells.size(); ++cell) {
        if (cells[cell].empty())
            continue;
        const std::optional<std::int32_t> value = parseCellNumber(trimCell(cells[cell]));
        const bool digit = value && *value >= 1 && *value <= 9;
        puzzle[cell] = digit ? static_cast<std::uint8_t>(*value) : Erroneous;
    }
    return puzzle;
}

int checkFiles(const std::vector<std::string> &files)
{
    int status = 0;
    for (const std::string &file : files) {
        std::string errorText;
        const std::optional<std::string> bytes = readInputFile(file, errorText);
        if (!bytes) {
            std::fprintf(stderr, "gridvane-cli: %s\n", errorText.c_str());
            status = 2;
            continue;
        }
        const SudFields loaded = readSudFields(*bytes);
        if (loaded.badField) {
            std::fprintf(stderr, "Error reading data from:\n%s\n", file.c_str());
            status = 2;
            continue;
        }
        const char *answer = "unique";
        switch (checkUniqueness(puzzleOf(loaded.cells))) {
        case Uniqueness::Unique:
            break;
        case Uniqueness::Multiple:
            answer = "multiple solutions";
            status = std::max(status, 1);
            break;
        case Uniqueness::None:
            answer = "no solution";
            status = std::max(status, 1);
            break;
        }
        if (!writeStandardOutput(file + ": " + answer + '\n'))
            return outputFailure();
    }
    return status;
}

} // namespace

int runCheckCommand(const Arguments &args)
{
    bool lines = false;
    int jobs = 0;
    std::vector<std::string> files;
    const CommandLineSyntax syntax{"check", true, {flagOption("--lines", lines), jobsOption(jobs)}};
    if (const std::optional<std::string> problem = readCommandLine(syntax, args, files))
        return usageError(*problem);

    if (!lines) {
        if (jobs > 0)
            return usageError("--jobs works only with --lines");
        if (files.empty())
            return usageError("check needs at least one FILE");
        return checkFiles(files);
    }
    if (files.size() > 1)
        return usageError("check --lines reads one FILE, or standard input");
    return runLineJobs(
        files.empty() ? std::string() : files.front(), jobs > 0 ? jobs : defaultJobs(), checkLine);
}
