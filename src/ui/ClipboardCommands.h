#pragma once

#include "ui/BoardFeature.h"

#include <QString>

class BoardWindow;
class QAction;

// Copy puzzle and Paste puzzle (Puzzle menu, Ctrl+Shift+C and
// Ctrl+Shift+V): the board on the clipboard as a text line and as puzzle
// file text, and a puzzle from the clipboard onto the board.
class ClipboardCommands : public BoardFeature
{
public:
    explicit ClipboardCommands(BoardWindow &window);

    // The board's cells as an 81-character line and as puzzle file text.
    void copyPuzzle();
    // A puzzle from the clipboard, or a message that it holds none.
    void pastePuzzle();

    void setDesignTexts() override;

private:
    BoardWindow &m_window;
    QAction *m_copyItem = nullptr;
    QAction *m_pasteItem = nullptr;
    // What Copy puzzle told in the status bar about cells the text line
    // cannot hold.
    QString m_copyNote;
};
