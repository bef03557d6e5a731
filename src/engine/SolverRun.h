#pragma once

#include "engine/SolverHost.h"

#include <cstdint>
#include <functional>

// The solver run of the main window: its flags and counters and the commands
// that act on them. The window owns one SolverRun and implements SolverHost.
class SolverRun
{
public:
    // The window's counters; 0 when the window is created.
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

    // The Stop command (btnStopClick): sets Stop and clears Step.
    void requestStop();

    // Clears Step: a paused single-step run goes on as an ordinary run.
    void leaveSingleStep();

    // Load, a recent-files entry, Reset or New replaced the cell texts during
    // a run: while Run is set, it sets Stop and clears Step, and the run
    // writes no cell text and no mark from now on, so it ends as cancelled
    // and leaves what the command put into the cells. Outside a run it does
    // nothing.
    void cellsReplaced();

    // Sets the status text from Stop and the counters.
    void ShowResult(SolverHost &host) const;

    // True from the start of a run until the solve() call that started it
    // returns, its final event pump included.
    bool active() const { return m_active; }

    // The run's flags, which only the run and its commands set: Run from the
    // start of a run until its end, Step while it goes in single steps, Stop
    // once it is to stop (or to pause after this round, in single steps).
    bool isRunning() const { return Run; }
    bool isSingleStep() const { return Step; }
    bool stopRequested() const { return Stop; }

    // listener is called whenever Run or Step changes, so that what shows
    // them (the board's colours) is drawn again.
    void onRunOrStepChanged(std::function<void()> listener) { m_runOrStepChanged = std::move(listener); }

private:
    class Runner;
    // The tests set flags that no command sets in that combination.
    friend struct SolverRunTestAccess;

    void setRun(bool on);
    void setStep(bool on);

    bool Stop = false;
    bool Step = false;
    bool Run = false;
    std::function<void()> m_runOrStepChanged;

    bool m_active = false;
    bool m_cellsReplaced = false;
};
