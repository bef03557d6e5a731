#pragma once

#include "files/PencilMarks.h"
#include "files/PuzzleFile.h"

#include <QString>

#include <functional>
#include <optional>

class BoardHistory;
class BoardModel;
class BoardView;
class MenuPlaces;
class PuzzleDocument;
class QAction;
class QPrinter;
class QStatusBar;
class QWidget;
class SolverRun;
class StatusBarPanel;

// What the main window lends the commands and features around its board:
// its parts, and the steps of its own that they take.
class BoardWindow
{
public:
    // The window itself: the parent of the features' items, dialogs and
    // shortcuts.
    virtual QWidget &widget() = 0;
    virtual BoardModel &board() = 0;
    virtual BoardView &boardView() = 0;
    virtual StatusBarPanel &statusPanel() = 0;
    virtual QStatusBar &statusBar() = 0;
    virtual MenuPlaces &menus() = 0;
    // The steps of the board; a command that changes it is one step.
    virtual BoardHistory &history() = 0;
    virtual const PuzzleDocument &document() const = 0;
    virtual const SolverRun &run() const = 0;
    // The editing state, in which the board is open for typing; its
    // opposite is the run state (EnableControls).
    virtual bool editing() const = 0;
    // The printer chosen for this run of the program; null without one.
    virtual QPrinter *printer() = 0;

    // Fills the board with cells as a new puzzle titled comment, as a paste
    // or a made puzzle does: no file holds it, and Reset takes it back to
    // how it came. Its empty cells keep candidates when given, else show
    // those the digits leave.
    virtual void showNewPuzzle(
        const QString &comment, const CellTexts &cells, const std::optional<CandidateMasks> &candidates)
        = 0;
    // Runs command so that a file error or any other failure inside it ends
    // the command with an error dialog instead of leaving the event handler.
    virtual void runGuarded(const std::function<void()> &command) = 0;
    // Makes action run command: the hint on the board goes first, and a
    // failure ends in an error dialog.
    virtual void connectCommand(QAction *action, std::function<void()> command) = 0;
    // Switches between the editing state (true) and the run state (false).
    virtual void EnableControls(bool on) = 0;
    // What a feature does beside the window began or ended: Check, Hint,
    // Stop and Esc are enabled anew.
    virtual void updateControls() = 0;
    // Shows text in the status bar in place of its own, for work that
    // takes the window's controls as a run does (unless a run has them)
    // until endProgress gives them back as they were.
    virtual void showProgress(const QString &text) = 0;
    virtual void endProgress() = 0;

protected:
    ~BoardWindow() = default;
};
