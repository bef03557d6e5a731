/*
 * Ties the shown state of the candidates and the editing state to three menu entries. The handler
 * of the show item passes its check mark to the board view, then updateControls derives from that
 * mark and from editing() which entries are enabled. readSettings takes the same path with the
 * stored value. The constructor adds to the menus, so the window must have set its places first.
 */
#include "ui/CandidateCommands.h"

#include "i18n/Translate.h"
#include "settings/IniFile.h"
#include "ui/BoardHistory.h"
#include "ui/BoardModel.h"
#include "ui/BoardView.h"
#include "ui/BoardWindow.h"
#include "ui/MenuPlaces.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

namespace {

const QString ConfigSection = QStringLiteral("Config");
// 1 shows the candidates, 0 does not; a key that other readers pass over.
const QString CandidatesKey = QStringLiteral("Candidates");

} // namespace

CandidateCommands::CandidateCommands(BoardWindow &window) : m_window(window)
{
    m_showItem = makeMenuItem(window.widget(), "candidatesItem", {QKeySequence(Qt::CTRL | Qt::Key_M)});
    m_showItem->setCheckable(true);
    m_fillItem = makeMenuItem(
        window.widget(), "fillCandidatesItem", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M)});
    window.menus().add(MenuPlaces::Place::Preferences, m_showItem);
    window.menus().add(MenuPlaces::Place::PuzzleEdit, m_fillItem);
    window.connectCommand(m_showItem, [this] {
        // Set here and not in readSettings, so that loading a value does not count as choosing
        // one.
        m_chosen = true;
        m_window.boardView().setCandidatesShown(m_showItem->isChecked());
        updateControls();
    });
    window.connectCommand(m_fillItem, [this] {
        // Outside editing it returns before a step is begun; otherwise the step spans the fill
        // until the handler ends.
        if (!m_window.editing())
            return;
        const BoardHistory::Step step(m_window.history());
        m_window.board().fillInAllCandidates();
    });

    m_toggleMenu = new QMenu(window.menus().menu(MenuPlaces::Place::PuzzleEdit));
    m_toggleMenu->setObjectName(QStringLiteral("candidateToggleMenu"));
    window.menus().add(MenuPlaces::Place::PuzzleEdit, m_toggleMenu);
    for (int digit = 1; digit <= 9; ++digit) {
        // The board takes Ctrl and a digit itself, only while it has the
        // keyboard; the items show the keys beside them, as shortcuts are
        // shown, without taking them.
        auto *item = new QAction(m_toggleMenu);
        m_toggleMenu->addAction(item);
        window.connectCommand(item, [this, digit] {
            BoardView &view = m_window.boardView();
            // Checked again at the moment of the command, against the view itself rather than the
            // menu item's check mark.
            if (m_window.editing() && view.candidatesShown())
                m_window.board().toggleCandidate(view.currentCol(), view.currentRow(), digit);
        });
        m_toggleItems[static_cast<std::size_t>(digit - 1)] = item;
    }
    updateControls();
}

void CandidateCommands::setDesignTexts()
{
    m_showItem->setText(N_("&Candidates"));
    m_fillItem->setText(N_("F&ill in all candidates"));
    m_toggleMenu->setTitle(N_("Candi&date out or back"));
}

void CandidateCommands::setLanguageTexts()
{
    // A digit and its keys read the same in every language, as the other
    // items' shortcuts do.
    for (int digit = 1; digit <= 9; ++digit) {
        // The key codes of the digits follow one another, so digit 3 gives Key_0 + 3, shown as
        // Ctrl+3; the tab in the text below puts that in the menu's shortcut column.
        const QString keys = QKeySequence(Qt::CTRL | (Qt::Key_0 + digit)).toString(QKeySequence::NativeText);
        m_toggleItems[static_cast<std::size_t>(digit - 1)]->setText(
            QStringLiteral("&%1\t%2").arg(digit).arg(keys));
    }
}

void CandidateCommands::readSettings(const IniFile &ini)
{
    const int shown = ini.readInteger(ConfigSection, CandidatesKey, 0);
    // Any value but 1 hides them: a stored 2 gives an unchecked item. The mark is set before
    // updateControls, which reads it.
    m_showItem->setChecked(shown == 1);
    m_window.boardView().setCandidatesShown(shown == 1);
    updateControls();
}

void CandidateCommands::writeSettings(IniFile &ini)
{
    if (m_chosen)
        ini.writeInteger(ConfigSection, CandidatesKey, m_showItem->isChecked() ? 1 : 0);
}

void CandidateCommands::updateControls()
{
    m_fillItem->setEnabled(m_window.editing());
    m_toggleMenu->setEnabled(m_window.editing() && m_showItem->isChecked());
}
