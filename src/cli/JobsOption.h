#pragma once

#include <QString>

// The value of --jobs: a whole number from 1 on, or 0 when it is none.
int parseJobs(const QString &text);

// The number of threads when --jobs is not given: all cores.
int defaultJobs();
