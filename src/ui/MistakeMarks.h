#pragma once

#include "puzzle/Puzzle.h"
#include "ui/BackgroundTask.h"
#include "ui/BoardFeature.h"
#include "ui/BoardView.h"

#include <array>
#include <optional>

class BoardWindow;
class QAction;

// Preferences > Show mistakes (Ctrl+E, off at first, kept in the settings
// file): in the editing state a digit that is twice in a row, column or box
// is ringed, and where the puzzle's givens have exactly one solution, a
// digit the player wrote that contradicts it is struck through, and with
// the candidates shown, a candidate the solution needs but the player took
// out is marked by a square at its place. The marks are shapes in one
// colour, which neither the run nor a hint uses, so that they read without
// telling red from green.
class MistakeMarks : public BoardFeature, public BoardOverlay
{
public:
    explicit MistakeMarks(BoardWindow &window);

    void setDesignTexts() override;
    void readSettings(const IniFile &ini) override;
    void writeSettings(IniFile &ini) override;

    void paintOver(QPainter &painter, int col, int row, const QRect &cell) const override;

    // What the marks say of a cell, for the tests and the drawing.
    bool repeats(int col, int row) const;
    bool contradicts(int col, int row) const;
    bool misses(int col, int row) const;

private:
    void setShown(bool shown);
    // The cells changed: the repeats are found anew, and the solution when
    // the givens changed.
    void cellsChanged();
    void findRepeats();
    void solveGivens();

    BoardWindow &m_window;
    QAction *m_showItem = nullptr;
    bool m_shown = false;
    bool m_chosen = false;
    std::array<bool, 81> m_repeats{};
    // The givens whose solution is known or being found, and the solution
    // when they have exactly one.
    std::optional<Puzzle> m_givens;
    std::optional<Puzzle> m_solution;
    BackgroundTask *m_solver = nullptr;
};
