#pragma once

#include "analysis/LogicalSolver.h"
#include "ui/BoardFeature.h"

#include <cstdint>
#include <optional>
#include <vector>

class BoardWindow;
class PuzzleMaker;
class QAction;
class QMenu;
struct GeneratedPuzzle;
struct GeneratorRequest;

// New random puzzles for the board (Puzzle > New random puzzle, a level
// each, and under By technique the techniques that can be a puzzle's
// hardest step, by level) and printed ones (Puzzle > Print random puzzles…), made by a
// PuzzleMaker while the window goes on: the status bar shows how far the
// making got, and Stop, Esc and Quit end it.
class RandomPuzzleCommands : public BoardFeature
{
public:
    explicit RandomPuzzleCommands(BoardWindow &window);
    ~RandomPuzzleCommands() override;

    // A new puzzle of level on the board once it is made.
    void newRandomPuzzle(Level level);
    // The same with a puzzle whose hardest step is of technique.
    void newRandomPuzzle(Technique technique);
    // Asks for a level and a count, then prints that many new puzzles.
    void printRandomPuzzles();

    void setDesignTexts() override;
    // The techniques' names in the window's language, with access keys of
    // their own in each menu.
    void setLanguageTexts() override;
    void readSettings(const IniFile &ini) override;
    void writeSettings(IniFile &ini) override;
    bool busy() const override;
    void stop() override;
    bool holdsWindowOpen() const override { return busy(); }
    // Stop is offered once the progress shows, through the run state.
    bool offersStop() const override { return false; }

private:
    friend struct TSuFormTestAccess;

    // What the made puzzles are for.
    enum class Purpose : std::uint8_t { Board, Printer };
    // request without its seed, jobs and cancel flag.
    void make(GeneratorRequest request, Purpose purpose);
    void showProgress();
    void progressed(std::uint64_t attempts, int found);
    void made(const std::vector<GeneratedPuzzle> &puzzles);
    void print(const std::vector<GeneratedPuzzle> &puzzles);

    BoardWindow &m_window;
    PuzzleMaker *m_maker = nullptr;
    QMenu *m_menu = nullptr;
    // By technique, and its menus of each level's techniques, whose items
    // hold their technique as data.
    QMenu *m_techniqueMenu = nullptr;
    std::vector<QMenu *> m_techniqueLevelMenus;
    QAction *m_printItem = nullptr;

    // The request under way.
    Purpose m_purpose = Purpose::Board;
    int m_count = 0;
    std::optional<Technique> m_technique;
    std::uint64_t m_attempts = 0;
    int m_found = 0;
    // Whether the status bar shows the progress.
    bool m_progress = false;

    // The level, count and solutions choice that Print random puzzles
    // offers, kept in the settings file once chosen.
    Level m_printLevel = Level::Medium;
    int m_printCount = 6;
    bool m_printSolutions = false;
    bool m_printChoiceMade = false;
};
