#include "cli/JobsOption.h"

#include "cli/Usage.h"

#include <algorithm>
#include <thread>

int parseJobs(const QString &text)
{
    bool ok = false;
    const int jobs = text.toInt(&ok);
    return ok && jobs > 0 && !text.startsWith(u'+') ? std::min(jobs, MaxJobs) : 0;
}

int defaultJobs()
{
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, unsigned(MaxJobs)));
}

bool parseLineCommandLine(const QStringList &args, bool takesMarks, LineCommandLine &line, int &status)
{
    const auto fail = [&status](const char *problem) {
        status = usageError(problem);
        return false;
    };
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (optionsEnded || arg == u"-" || !arg.startsWith(u'-')) {
            line.files.append(arg);
        } else if (arg == u"--") {
            optionsEnded = true;
        } else if (takesMarks && arg == u"--marks") {
            line.marks = true;
        } else if (arg == u"--lines") {
            line.lines = true;
        } else if (arg == u"--jobs" || arg.startsWith(u"--jobs=")) {
            QString value;
            if (arg == u"--jobs") {
                if (i + 1 >= args.size())
                    return fail("--jobs needs a number");
                value = args[++i];
            } else {
                value = arg.mid(7);
            }
            line.jobs = parseJobs(value);
            if (line.jobs == 0)
                return fail("--jobs needs a whole number from 1 on");
        } else {
            return fail(qPrintable(QStringLiteral("unknown option %1").arg(arg)));
        }
    }
    return true;
}
