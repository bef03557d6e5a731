/*
 * Chooses between solving whole puzzle files in turn and solving a stream of one-line puzzles on
 * several threads. Options that fit only the other way are refused before either starts.
 */
#include "cli/SolveCommand.h"

#include "cli/JobsOption.h"
#include "cli/SolveFiles.h"
#include "cli/SolveLines.h"
#include "cli/Usage.h"

int runSolveCommand(const QStringList &args)
{
    LineCommandLine line;
    int status = 0;
    if (!parseLineCommandLine(args, true, line, status))
        return status;
    const QStringList &files = line.files;

    if (!line.lines) {
        if (line.jobs > 0)
            return usageError("--jobs works only with --lines");
        if (files.isEmpty())
            return usageError("solve needs at least one FILE");
        return solveFiles(files, line.marks);
    }

    if (line.marks)
        return usageError("--marks does not work with --lines");
    if (files.size() > 1)
        return usageError("solve --lines reads one FILE, or standard input");
    // Without a file, value(0) gives an empty name, which stands for standard input.
    return solveLines(files.value(0), line.jobs > 0 ? line.jobs : defaultJobs());
}
