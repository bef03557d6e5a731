#pragma once

#include "ui/BackgroundTask.h"
#include "ui/BoardFeature.h"

class BoardWindow;
class QAction;
struct Hint;

// Check and Hint (Solve menu, Ctrl+K and Ctrl+H): they look at the puzzle
// on the board without solving it, on a worker thread while the window
// goes on. The status bar says what works, Check and Hint wait for each
// other, and Stop, Esc and any change of a cell cancel it.
class AnalysisCommands : public BoardFeature
{
public:
    explicit AnalysisCommands(BoardWindow &window);

    // Whether the puzzle has one solution, several or none, with its rating.
    void check();
    // The next step a person would take, marked on the board; given again
    // while a placement is shown, it places the digit.
    void hint();

    void setDesignTexts() override;
    bool busy() const override { return m_task->busy(); }
    void stop() override;
    void updateControls() override;

private:
    void start(const char *busyText, BackgroundTask::Work work);
    void ended();
    // Marks a hint's cells and explains it.
    void showHint(const Hint &hint);

    BoardWindow &m_window;
    BackgroundTask *m_task = nullptr;
    QAction *m_checkItem = nullptr;
    QAction *m_hintItem = nullptr;
    // The digit the hint on the board places when Hint is given again.
    int m_hintDigit = 0;
};
