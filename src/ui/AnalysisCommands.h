#pragma once

#include "analysis/Hint.h"
#include "ui/BackgroundTask.h"
#include "ui/BoardFeature.h"

#include <optional>

class BoardWindow;
class QAction;

// Check and Hint (Solve menu, Ctrl+K and Ctrl+H): they look at the puzzle
// on the board without solving it, on a worker thread while the window
// goes on. The status bar says what works, Check and Hint wait for each
// other, and Stop, Esc and any change of a cell cancel it. With the
// candidates shown, Hint starts from them and takes out what its steps do.
class AnalysisCommands : public BoardFeature
{
public:
    explicit AnalysisCommands(BoardWindow &window);

    // Whether the puzzle has one solution, several or none, with its rating.
    void check();
    // The next step a person would take, marked on the board; given again
    // while a placement is shown, it places the digit (and with the
    // candidates shown takes out the candidates the steps take out), while
    // a missing candidate is shown, it puts the candidate back.
    void hint();

    void setDesignTexts() override;
    bool busy() const override { return m_task->busy(); }
    void stop() override;
    void updateControls() override;

private:
    void start(const char *busyText, BackgroundTask::Work work);
    void ended();
    // Marks a hint's cells and explains it.
    void showHint(const Hint &hint, bool fromCandidates);
    // Does what the hint on the board says, as one step.
    void apply(const Hint &hint);

    BoardWindow &m_window;
    BackgroundTask *m_task = nullptr;
    QAction *m_checkItem = nullptr;
    QAction *m_hintItem = nullptr;
    // The hint on the board that Hint given again applies.
    std::optional<Hint> m_shown;
    bool m_appliesToCandidates = false;
};
