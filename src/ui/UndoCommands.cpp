/*
 * Puts the undo and redo items into the puzzle edit menu and ties them to the window's board
 * history. A triggered item steps the history, whose changed signal then leads back to
 * updateControls, which enables or disables both items. The window must already have its widget,
 * menus and history when the constructor runs.
 */
#include "ui/UndoCommands.h"

#include "i18n/Translate.h"
#include "ui/BoardHistory.h"
#include "ui/BoardWindow.h"
#include "ui/MenuPlaces.h"

#include <QAction>
#include <QWidget>

UndoCommands::UndoCommands(BoardWindow &window) : m_window(window)
{
    m_undoItem = makeMenuItem(window.widget(), "undoItem", {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    m_redoItem = makeMenuItem(window.widget(), "redoItem",
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    window.menus().add(MenuPlaces::Place::PuzzleEdit, m_undoItem);
    window.menus().add(MenuPlaces::Place::PuzzleEdit, m_redoItem);
    window.connectCommand(m_undoItem, [this] {
        // Checked again on the click itself, so the history stays untouched outside the editing
        // state whatever the item shows.
        if (m_window.editing())
            m_window.history().undo();
    });
    window.connectCommand(m_redoItem, [this] {
        if (m_window.editing())
            m_window.history().redo();
    });
    window.history().changed.connect([this] { updateControls(); });
}

void UndoCommands::setDesignTexts()
{
    m_undoItem->setText(N_("&Undo"));
    m_redoItem->setText(N_("R&edo"));
}

void UndoCommands::updateControls()
{
    // During a run the board shows the run's guesses; the run is one step
    // once it has ended.
    m_undoItem->setEnabled(m_window.editing() && m_window.history().canUndo());
    m_redoItem->setEnabled(m_window.editing() && m_window.history().canRedo());
}
