/*
 * Records the board's steps together with the window's context and moves them between two stacks.
 * beginStep captures the context before, the model's stepEnded signal brings the changed cells and
 * has the context after captured; undo and redo play an entry back through the model and
 * m_restore.
 */
#include "ui/BoardHistory.h"

#include <utility>

BoardHistory::BoardHistory(
    BoardModel &board, std::function<StepContext()> capture, std::function<void(const StepContext &)> restore)
    : m_board(board), m_capture(std::move(capture)), m_restore(std::move(restore))
{
    board.stepEnded.connect([this](const BoardChange &change) { stepEnded(change); });
}

BoardHistory::Context BoardHistory::captured()
{
    StepContext context = m_capture();
    if (!m_last || !(*m_last == context))
        m_last = std::make_shared<const StepContext>(std::move(context));
    return m_last;
}

void BoardHistory::beginStep()
{
    if (m_depth++ == 0)
        m_before = captured();
    m_board.beginStep();
}

void BoardHistory::endStep()
{
    // Set before the model's endStep, which calls stepEnded from inside when its outermost step
    // closes; there the flag says that m_before belongs to this step.
    m_ending = --m_depth == 0;
    m_board.endStep();
    m_ending = false;
}

void BoardHistory::stepEnded(const BoardChange &change)
{
    Entry entry;
    entry.after = captured();
    // A change outside a step of the window leaves the context as it is.
    entry.before = m_ending ? std::exchange(m_before, nullptr) : entry.after;
    // Comparing pointers is enough, since captured() hands out the same object again for an equal
    // context.
    if (change.empty() && entry.before == entry.after)
        return;
    entry.cells = change;
    m_done.push_back(std::move(entry));
    if (m_done.size() > StepLimit)
        m_done.pop_front();
    m_undone.clear();
    changed();
}

void BoardHistory::undo()
{
    // Within an open step the model is still collecting changed cells, so nothing is undone then.
    if (m_done.empty() || m_depth > 0)
        return;
    Entry entry = std::move(m_done.back());
    m_done.pop_back();
    m_board.revert(entry.cells);
    if (entry.before != entry.after)
        m_restore(*entry.before);
    m_last = nullptr;
    m_undone.push_back(std::move(entry));
    changed();
}

void BoardHistory::redo()
{
    if (m_undone.empty() || m_depth > 0)
        return;
    Entry entry = std::move(m_undone.back());
    m_undone.pop_back();
    m_board.reapply(entry.cells);
    if (entry.before != entry.after)
        m_restore(*entry.after);
    m_last = nullptr;
    m_done.push_back(std::move(entry));
    changed();
}
