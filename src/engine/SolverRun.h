#pragma once

#include "engine/SolverHost.h"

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

    // The Solve command (btnStartClick). Outside a run it starts one and
    // returns when the run has ended. Given during a run (from one of its
    // event pumps) it never starts a second one: while Run and Step are both
    // set it clears Stop, so that a paused single-step run goes on, and
    // otherwise (outside single-step mode, or in the run's final pump, where
    // Run is already clear) it does nothing.
    //
    // A run reads every cell text, trimmed, as a number of the puzzle-file
    // syntax (parseCellNumber); a text that is no number or whose value lies
    // outside 0..9 makes the puzzle erroneous, like conflicting digits. The
    // text "0" is an empty cell with a given's mark.
    void solve(SolverHost &host);

    // The Stop command (btnStopClick): Stop := true, Step := false.
    void requestStop();

    // Load, a recent-files entry, Reset or New replaced the cell texts during
    // a run: while Run is set, Stop := true and Step := false, and the run
    // writes no cell text and no mark from now on, so it ends as cancelled
    // and leaves what the command put into the cells. Outside a run it does
    // nothing.
    void cellsReplaced();

    // Sets the status text from Stop and the counters.
    void ShowResult(SolverHost &host) const;

    // True from the start of a run until the solve() call that started it
    // returns, its final event pump included.
    bool active() const { return m_active; }

private:
    class Runner;

    bool m_active = false;
    bool m_cellsReplaced = false;
};
