/*
 * Reads the arguments of solve and picks one of two ways to run: solveFiles for whole puzzle files
 * or solveLines for a stream of one-line puzzles. Options that belong to the other way are refused
 * before any input is opened.
 */
#include "cli/SolveCommand.h"

#include "cli/CommandLine.h"
#include "cli/JobsOption.h"
#include "cli/SolveFiles.h"
#include "cli/SolveLines.h"
#include "cli/Usage.h"

int runSolveCommand(const Arguments &args)
{
    bool lines = false;
    bool marks = false;
    // Stays 0 when --jobs is not given, which the checks below rely on.
    int jobs = 0;
    std::vector<std::string> files;
    const CommandLineSyntax syntax{
        "solve", true, {flagOption("--marks", marks), flagOption("--lines", lines), jobsOption(jobs)}};
    if (const std::optional<std::string> problem = readCommandLine(syntax, args, files))
        return usageError(*problem);

    if (!lines) {
        if (jobs > 0)
            return usageError("--jobs works only with --lines");
        if (files.empty())
            return usageError("solve needs at least one FILE");
        return solveFiles(files, marks);
    }
    if (marks)
        return usageError("--marks does not work with --lines");
    if (files.size() > 1)
        return usageError("solve --lines reads one FILE, or standard input");
    // No name becomes the empty string, which solveLines takes as standard input.
    return solveLines(files.empty() ? std::string() : files.front(), jobs > 0 ? jobs : defaultJobs());
}
