#pragma once

#include <QString>
#include <QStringList>

// The most threads a command runs: more than a machine could run at once
// would only cost their creation and their stacks.
inline constexpr int MaxJobs = 256;

// The value of --jobs: a whole number from 1 on, or 0 when it is none. A
// number above MaxJobs gives MaxJobs.
int parseJobs(const QString &text);

// The number of threads when --jobs is not given: all cores, up to MaxJobs.
int defaultJobs();

// The command line of solve, check and rate: FILE operands ("-" is one, and
// so is everything after "--"), --lines, --jobs N or --jobs=N, and --marks
// where the command takes it.
struct LineCommandLine
{
    QStringList files;
    bool lines = false;
    bool marks = false;
    int jobs = 0; // 0 when --jobs is not given
};

// Reads args into line; on a bad command line prints the problem with the
// usage and gives false, with the exit status in status.
bool parseLineCommandLine(const QStringList &args, bool takesMarks, LineCommandLine &line, int &status);
