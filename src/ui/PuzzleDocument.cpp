/*
 * Switches the document between a file, a made puzzle and a state kept by undo, keeping title,
 * flag and made puzzle in step.
 */
#include "ui/PuzzleDocument.h"

#include "files/History.h"
#include "ui/FileIo.h"

void PuzzleDocument::startNew()
{
    DataLoaded = false;
    Comment.clear();
    m_made.reset();
}

void PuzzleDocument::startMade(const MadePuzzle &puzzle)
{
    startNew();
    Comment = puzzle.comment;
    // Set after startNew(), which clears it. The copy is const because undo states share it.
    m_made = std::make_shared<const MadePuzzle>(puzzle);
}

void PuzzleDocument::restore(const State &state)
{
    TextName = state.TextName;
    Comment = state.Comment;
    DataLoaded = state.DataLoaded;
    m_made = state.made;
}

LoadedPuzzle PuzzleDocument::load(const QString &fileName)
{
    // A throw here leaves the document untouched, since nothing has been assigned yet.
    LoadedPuzzle puzzle = readPuzzle(readFileOrThrow(fileName));
    if (!puzzle.badField) {
        TextName = fileName;
        Comment = puzzle.comment;
        DataLoaded = true;
        m_made.reset();
    }
    return puzzle;
}

void PuzzleDocument::save(const QString &fileName, const CellTexts &cells)
{
    TextName = fileName;
    writeFileOrThrow(TextName, writePuzzle(Comment, cells));
    DataLoaded = true;
    m_made.reset();
}

void PuzzleDocument::addRecentFile(const QString &fileName)
{
    AddToHistory(HistList, fileName, HistoryMax);
}
