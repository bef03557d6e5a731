#pragma once

#include "engine/SolverRun.h"

// Sets a run's flags as no sequence of its commands leaves them, so that the
// tests can start a run (or a pump) from such leftovers.
struct SolverRunTestAccess
{
    static void setFlags(SolverRun &run, bool runFlag, bool step, bool stop)
    {
        run.setRun(runFlag);
        run.setStep(step);
        run.Stop = stop;
    }
};
