#pragma once

#include "ui/BoardFeature.h"

#include <array>

class BoardWindow;
class QAction;
class QMenu;

// Preferences > Candidates (Ctrl+M), which shows the candidates of the
// board's empty cells, Puzzle > Fill in all candidates (Ctrl+Shift+M),
// which takes back every change the player made to them, and Puzzle >
// Candidate out or back, whose digits take one out of the current cell or
// put it back, as Ctrl and the digit do on the board. The choice is kept in
// the settings file.
class CandidateCommands : public BoardFeature
{
public:
    explicit CandidateCommands(BoardWindow &window);

    void setDesignTexts() override;
    void readSettings(const IniFile &ini) override;
    void writeSettings(IniFile &ini) override;
    void setLanguageTexts() override;
    void updateControls() override;

private:
    BoardWindow &m_window;
    QAction *m_showItem = nullptr;
    QAction *m_fillItem = nullptr;
    QMenu *m_toggleMenu = nullptr;
    // Digits 1 to 9.
    std::array<QAction *, 9> m_toggleItems{};
    // Written to the settings file only once chosen, so that a value the
    // window does not know stays there until then.
    bool m_chosen = false;
};
