#include "cli/JobsOption.h"

#include <algorithm>
#include <thread>

int parseJobs(const QString &text)
{
    bool ok = false;
    const int jobs = text.toInt(&ok);
    return ok && jobs > 0 && !text.startsWith(u'+') ? jobs : 0;
}

int defaultJobs()
{
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}
