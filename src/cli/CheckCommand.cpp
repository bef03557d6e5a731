/*
 * Checks puzzles for a unique solution, either whole files one after another or one puzzle per
 * line. Command line reading comes first and picks the way: files go through checkFiles, lines go
 * to runLineJobs with checkLine as the work for each. In checkFiles the worst result so far
 * becomes the exit status, and one bad file does not stop the rest.
 */
#include "cli/CheckCommand.h"

#include "analysis/SolutionCounter.h"
#include "cli/CheckLine.h"
#include "cli/CommandLine.h"
#include "cli/FileInput.h"
#include "cli/JobsOption.h"
#include "cli/LineJobs.h"
#include "cli/PuzzleFileInput.h"
#include "cli/Usage.h"

#include <algorithm>
#include <cstdio>

namespace {

int checkFiles(const std::vector<std::string> &files)
{
    int status = 0;
    for (const std::string &file : files) {
        const std::optional<SudFields> fields = readPuzzleFileInput(file);
        if (!fields) {
            // 2 is the highest status used here, so a plain assignment cannot lower it.
            status = 2;
            continue;
        }
        const PuzzleCells cells = readPuzzleCells(fields->cells);
        if (cells.badCell >= 0) {
            // max keeps an earlier 2: an unreadable file followed by one with an erroneous cell
            // still ends in 2.
            status = std::max(status, 1);
            if (!writeStandardOutput(erroneousAnswer(file, cells) + '\n'))
                return outputFailure();
            continue;
        }
        const char *answer = "unique";
        switch (checkUniqueness(cells.puzzle)) {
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
        // Each answer is written before the next file is read, and a failed write ends the run.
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
        // jobs starts at 0, so a positive number shows that the option was given.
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
