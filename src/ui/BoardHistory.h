#pragma once

#include "engine/StatusText.h"
#include "ui/BoardModel.h"
#include "ui/PuzzleDocument.h"
#include "ui/Signal.h"

#include <QString>

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>

// What a step of the board changes beside its cells, and undo and redo put
// back with them: the puzzle document (but not its recent files), the file
// label, the Reset button and the status text.
struct StepContext
{
    PuzzleDocument::State document;
    // The label's caption; "New puzzle" in the language of the moment when
    // newPuzzleLabel is set.
    QString label;
    bool newPuzzleLabel = true;
    QString labelTip;
    bool resetEnabled = false;
    StatusText status;

    friend bool operator==(const StepContext &, const StepContext &) = default;
};

// The undo history of the board: every step of the board model, with the
// window's context before and after it. A step of the window (a command that
// changes the board) opens with beginStep and ends with endStep; a change of
// the board outside one, as a digit typed, is a step of its own and leaves
// the context as it is. The history keeps at most StepLimit steps, dropping
// the oldest; a new step drops those that were undone.
class BoardHistory
{
public:
    static constexpr std::size_t StepLimit = 100000;

    // capture reads the window's context, restore puts one back.
    BoardHistory(BoardModel &board, std::function<StepContext()> capture,
        std::function<void(const StepContext &)> restore);

    void beginStep();
    void endStep();
    // One step of the window for as long as it lives.
    class Step
    {
    public:
        explicit Step(BoardHistory &history) : m_history(history) { m_history.beginStep(); }
        ~Step() { m_history.endStep(); }
        Step(const Step &) = delete;
        Step &operator=(const Step &) = delete;

    private:
        BoardHistory &m_history;
    };

    bool canUndo() const { return !m_done.empty(); }
    bool canRedo() const { return !m_undone.empty(); }
    // The last step done goes back, cells and context; the one undone last
    // is done again. Neither is a step of its own.
    void undo();
    void redo();
    std::size_t size() const { return m_done.size(); }

    // The steps that undo and redo can take changed.
    Signal<> changed;

private:
    using Context = std::shared_ptr<const StepContext>;
    struct Entry
    {
        BoardChange cells;
        Context before;
        Context after;
    };

    // The window's context now, shared with the last one kept when equal.
    Context captured();
    void stepEnded(const BoardChange &change);

    BoardModel &m_board;
    std::function<StepContext()> m_capture;
    std::function<void(const StepContext &)> m_restore;
    std::deque<Entry> m_done;
    std::deque<Entry> m_undone;
    Context m_last;
    int m_depth = 0;
    Context m_before;
    bool m_ending = false;
};
