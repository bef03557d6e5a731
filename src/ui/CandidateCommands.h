#pragma once

#include "ui/BoardFeature.h"

class BoardWindow;
class QAction;

// Preferences > Candidates (Ctrl+M), which shows the candidates of the
// board's empty cells, and Puzzle > Fill in all candidates (Ctrl+Shift+M),
// which takes back every change the player made to them. The choice is kept
// in the settings file.
class CandidateCommands : public BoardFeature
{
public:
    explicit CandidateCommands(BoardWindow &window);

    void setDesignTexts() override;
    void readSettings(const IniFile &ini) override;
    void writeSettings(IniFile &ini) override;
    void updateControls() override;

private:
    BoardWindow &m_window;
    QAction *m_showItem = nullptr;
    QAction *m_fillItem = nullptr;
    // Written to the settings file only once chosen, so that a value the
    // window does not know stays there until then.
    bool m_chosen = false;
};
