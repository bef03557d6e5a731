#include "cli/SolveCommand.h"

#include "cli/JobsOption.h"
#include "cli/SolveFiles.h"
#include "cli/SolveLines.h"
#include "cli/Usage.h"

int runSolveCommand(const QStringList &args)
{
    bool marks = false;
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
        } else if (arg == u"--marks") {
            marks = true;
        } else if (arg == u"--lines") {
            lines = true;
        } else if (arg == u"--jobs" || arg.startsWith(u"--jobs=")) {
            QString value;
            if (arg == u"--jobs") {
                if (i + 1 >= args.size())
                    return usageError("--jobs needs a number");
                value = args[++i];
            } else {
                value = arg.mid(7);
            }
            jobs = parseJobs(value);
            if (jobs == 0)
                return usageError("--jobs needs a whole number from 1 on");
            jobsGiven = true;
        } else {
            return usageError(qPrintable(QStringLiteral("unknown option %1").arg(arg)));
        }
    }

    if (!lines) {
        if (jobsGiven)
            return usageError("--jobs works only with --lines");
        if (files.isEmpty())
            return usageError("solve needs at least one FILE");
        return solveFiles(files, marks);
    }

    if (marks)
        return usageError("--marks does not work with --lines");
    if (files.size() > 1)
        return usageError("solve --lines reads one FILE, or standard input");
    if (!jobsGiven)
        jobs = defaultJobs();
    return solveLines(files.value(0), jobs);
}
