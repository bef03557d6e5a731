#pragma once

#include "files/PencilMarks.h"
#include "files/PuzzleFile.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The puzzle file the window works on: its name, its title, whether the
// board holds what was loaded from it or saved to it, and the list of
// recently used puzzle files. Reading and writing go through the puzzle
// file's reader and writer; a file that cannot be read or written throws
// FileError and leaves the state as the command had it.
class PuzzleDocument
{
public:
    // The recent-files list holds at most this many entries.
    static constexpr int HistoryMax = 20;

    // The file last loaded or saved (TextName); empty before the first.
    const QString &textName() const { return TextName; }
    // The puzzle's title (Comment), the comment line of its file.
    const QString &comment() const { return Comment; }
    // True once the board was loaded or saved (DataLoaded), until New.
    bool dataLoaded() const { return DataLoaded; }
    // The recent-files list (HistList), most recent first.
    const QStringList &recentFiles() const { return HistList; }

    // New: an unsaved puzzle without a title; the file name stays for the
    // dialogs' folder and for Reset.
    void startNew();

    // A puzzle that no file holds, pasted or made by the generator.
    struct MadePuzzle
    {
        QString comment;
        CellTexts cells;
        // The candidates it came with, if any (a pasted pencil-mark grid).
        std::optional<CandidateMasks> candidates;
    };
    // Starts a new puzzle as made, titled by its comment: until New, a load
    // or a save, Reset goes back to it rather than to a file.
    void startMade(const MadePuzzle &puzzle);
    // The pasted or made puzzle; null when Reset goes to the file.
    const std::shared_ptr<const MadePuzzle> &madePuzzle() const { return m_made; }
    // A load was asked for: Reset is the file's again.
    void forgetMade() { m_made.reset(); }

    // All of the document but the recent-files list, as undo puts it back.
    struct State
    {
        QString TextName;
        QString Comment;
        bool DataLoaded = false;
        std::shared_ptr<const MadePuzzle> made;

        friend bool operator==(const State &, const State &) = default;
    };
    State state() const { return {TextName, Comment, DataLoaded, m_made}; }
    void restore(const State &state);

    // Reads fileName. A puzzle without a bad field becomes the document:
    // its name, its comment as the title, and DataLoaded. With a bad field
    // only the returned rows count; the document stays as it was.
    LoadedPuzzle load(const QString &fileName);

    void setComment(const QString &comment) { Comment = comment; }

    // Writes cells with the title to fileName, which becomes the document's
    // file even when the write fails; DataLoaded once it succeeded.
    void save(const QString &fileName, const CellTexts &cells);

    // Moves fileName to the front of the recent-files list.
    void addRecentFile(const QString &fileName);
    // The list read from the settings file, at most HistoryMax entries.
    void setRecentFiles(const QStringList &files) { HistList = files; }

private:
    // The tests give the document states that only long files would.
    friend struct TSuFormTestAccess;

    QString TextName;
    QString Comment;
    bool DataLoaded = false;
    QStringList HistList;
    // Shared with the states that undo keeps.
    std::shared_ptr<const MadePuzzle> m_made;
};
