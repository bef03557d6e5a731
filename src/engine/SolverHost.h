#pragma once

#include "StatusText.h"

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
    // Called by WriteBoard for the cells whose text differs from what the run
    // wrote at its previous display; text is "" or a decimal number.
    virtual void SetCellText(int col, int row, std::string_view text) = 0;
    virtual int GetCellMark(int col, int row) = 0;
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
