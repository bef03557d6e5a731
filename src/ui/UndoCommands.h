#pragma once

#include "ui/BoardFeature.h"

class BoardWindow;
class QAction;

// Puzzle > Undo (Ctrl+Z) and Puzzle > Redo (Ctrl+Shift+Z, Ctrl+Y): the
// steps of the board's history, in the editing state.
class UndoCommands : public BoardFeature
{
public:
    explicit UndoCommands(BoardWindow &window);

    void setDesignTexts() override;
    void updateControls() override;

private:
    BoardWindow &m_window;
    QAction *m_undoItem = nullptr;
    QAction *m_redoItem = nullptr;
};
