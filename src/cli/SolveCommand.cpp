#include "cli/SolveCommand.h"

#include "cli/JobsOption.h"
#include "cli/SolveFiles.h"
#include "cli/SolveLines.h"
#include "cli/Usage.h"

int RunSolveCommand(const QStringList &args)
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
            return UsageError("solve needs at least one FILE");
        return SolveFiles(files, marks);
    }

    if (marks)
        return UsageError("--marks does not work with --lines");
    if (files.size() > 1)
        return UsageError("solve --lines reads one FILE, or standard input");
    if (!jobsGiven)
        jobs = DefaultJobs();
    return SolveLines(files.value(0), jobs);
}
