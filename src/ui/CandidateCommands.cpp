#include "ui/CandidateCommands.h"

#include "i18n/Translate.h"
#include "settings/IniFile.h"
#include "ui/BoardHistory.h"
#include "ui/BoardModel.h"
#include "ui/BoardView.h"
#include "ui/BoardWindow.h"
#include "ui/MenuPlaces.h"

#include <QAction>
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
        m_chosen = true;
        m_window.boardView().setCandidatesShown(m_showItem->isChecked());
    });
    window.connectCommand(m_fillItem, [this] {
        if (!m_window.editing())
            return;
        const BoardHistory::Step step(m_window.history());
        m_window.board().fillInAllCandidates();
    });
}

void CandidateCommands::setDesignTexts()
{
    m_showItem->setText(N_("&Candidates"));
    m_fillItem->setText(N_("F&ill in all candidates"));
}

void CandidateCommands::readSettings(const IniFile &ini)
{
    const int shown = ini.readInteger(ConfigSection, CandidatesKey, 0);
    m_showItem->setChecked(shown == 1);
    m_window.boardView().setCandidatesShown(shown == 1);
}

void CandidateCommands::writeSettings(IniFile &ini)
{
    if (m_chosen)
        ini.writeInteger(ConfigSection, CandidatesKey, m_showItem->isChecked() ? 1 : 0);
}

void CandidateCommands::updateControls()
{
    m_fillItem->setEnabled(m_window.editing());
}
