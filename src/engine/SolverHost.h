#pragma once

#include "engine/StatusText.h"

#include <string>
#include <string_view>

// What a solver run needs from the window that shows it. The run calls these
// only from its own thread; cell coordinates are the board view's, column
// first, each counted from 0.
class SolverHost
{
public:
    virtual ~SolverHost() = default;

    virtual std::string GetCellText(int col, int row) = 0;
    // Called at a progress display and at the end of a run for the cells
    // whose value differs from what the run last wrote there (at first: from
    // the text it read, unless that was already the value's own text, so
    // "05" becomes "5" and "0" becomes ""); text is "" or one digit 1..9.
    virtual void SetCellText(int col, int row, std::string_view text) = 0;
    virtual int GetCellMark(int col, int row) = 0;
    // Called only for marks that change (CellMark bits); a run reads each
    // mark once, when it starts.
    virtual void SetCellMark(int col, int row, int mark) = 0;

    // The host formats and translates the text only when it shows it.
    virtual void SetStatusText(const StatusText &text) = 0;
    // A modal error message titled with the window's caption. messageId is the
    // untranslated English text; the host translates it.
    virtual void ErrorDialog(const char *messageId) = 0;

    virtual void ProcessMessages() = 0;
    virtual void Sleep(int milliseconds) = 0;
    virtual bool SingleStepChecked() = 0;
    virtual void EnableControls(bool enabled) = 0;
};
