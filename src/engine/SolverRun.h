#pragma once

#include "SolverHost.h"

#include <cstdint>

// The solver run of the main window: its flags and counters and the commands
// that act on them. The window owns one SolverRun and implements SolverHost.
class SolverRun
{
public:
    // The window's run fields; all false or 0 when the window is created.
    bool Stop = false;
    bool Step = false;
    bool Run = false;
    std::uint32_t TCount = 0;
    std::uint32_t BCount = 0;
    std::uint32_t CCount = 0;

    // The Solve command (btnStartClick). Starts a run, or lets a paused
    // single-step run go on. Returns when the run has ended.
    void Solve(SolverHost &host);

    // The Stop command (btnStopClick): Stop := true, Step := false.
    void RequestStop();

    // Load, a recent-files entry, Reset or New replaced the cell texts during
    // a run: the run ends as cancelled and writes no board over them.
    void CellsReplaced();

    // Sets the status text from Stop and the counters.
    void ShowResult(SolverHost &host) const;

    // True from the start of Solve's run until it has returned.
    bool Active() const { return m_active; }

private:
    class Runner;

    bool m_active = false;
    bool m_cellsReplaced = false;
};
