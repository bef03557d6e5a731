#pragma once

#include "analysis/Geometry.h"
#include "ui/Signal.h"

#include <QPoint>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// What one step changed on the board: each changed cell's state before and
// after it, so that undo and redo can put either back.
class BoardChange
{
public:
    bool empty() const { return m_cells.empty(); }
    // How many cells the step changed.
    std::size_t size() const { return m_cells.size(); }

private:
    friend class BoardModel;

    // A cell's state in one word: its text as a code (empty, one of the
    // characters 0-9, or an index into m_texts), whose it is, its own
    // candidates and its mark.
    struct CellChange
    {
        std::uint64_t before = 0;
        std::uint64_t after = 0;
        std::uint8_t cell = 0; // row * 9 + column
    };
    std::vector<CellChange> m_cells;
    // The texts that are neither empty nor one character 0-9.
    std::vector<QString> m_texts;
};

// The board as the window shows and edits it: for each of its 81 cells a
// text, a mark word (CellMark bits), whether the player wrote the text, and
// the candidates the player keeps there; and the hint shown on it. A board
// view draws it and edits it, the solver run reads and writes it through the
// window, and undo replays its steps. Cells are addressed (column, row), each
// counted from 0, as the board view addresses them.
//
// Every change is part of a step: between beginStep() and the matching
// endStep() all changes are one, and a change made outside them is one of
// its own. stepEnded hears each step as it ends.
class BoardModel
{
public:
    // Who wrote a cell's text: the puzzle (a load, a paste, a hint placed
    // on the board) or the player (the cell editor, a run's digits).
    enum class CellSource : bool { Puzzle, Player };

    BoardModel();

    const QString &GetCellText(int col, int row) const { return m_cells[index(col, row)].text; }
    // Whoever writes a cell says whose its text is, also when the text
    // stays the same.
    void SetCellText(int col, int row, const QString &text, CellSource source = CellSource::Puzzle);
    int GetCellMark(int col, int row) const { return m_cells[index(col, row)].mark; }
    void SetCellMark(int col, int row, int mark);
    // Whether the cell's text was written by the player or a run rather
    // than given by the puzzle.
    bool entered(int col, int row) const { return m_cells[index(col, row)].entered; }
    // The digit 1..9 that the cell's text holds, read as the solver reads
    // it; 0 for an empty cell and for any other text.
    int digitAt(int col, int row) const { return m_digits[index(col, row)]; }
    // An empty cell: no text, blanks or the number 0.
    bool isEmpty(int col, int row) const { return m_emptyCells[index(col, row)]; }

    // The candidates of an empty cell (bit d - 1 for digit d): those the
    // player keeps once they changed the cell's candidates, else those that
    // the digits of its row, column and box leave. None for any other cell.
    DigitMask candidates(int col, int row) const;
    // Whether the player changed the cell's candidates; from then on only a
    // digit placed in a cell it sees takes one away.
    bool keepsCandidates(int col, int row) const { return m_cells[index(col, row)].keeps; }
    // Takes digit out of an empty cell's candidates, or puts it back.
    void toggleCandidate(int col, int row, int digit);
    // The cell keeps these candidates.
    void setCandidates(int col, int row, DigitMask candidates);
    // Every cell's candidates are again those the digits leave.
    void fillInAllCandidates();
    // Whether any cell keeps candidates of the player's.
    bool keepsAnyCandidates() const { return m_keepingCells > 0; }

    // The hint shown on the board: the cells it rests on, the cell it is
    // about (whose tooltip is text) and the candidates it takes out. It
    // leaves cells and marks alone, and goes with the next change of a
    // cell, by the user or by anyone else, or with clearHint.
    struct CandidateMark
    {
        QPoint cell; // column, row
        int digit = 0;
    };
    void showHint(const std::vector<QPoint> &cells, QPoint cell, const QString &text,
        const std::vector<CandidateMark> &removed = {});
    void clearHint()
    {
        if (m_hintShown)
            removeHint();
    }
    bool hintShown() const { return m_hintShown; }
    QPoint hintCell() const { return m_hintCell; }
    const QString &hintText() const { return m_hintText; }
    // A cell the hint rests on, or the one it is about.
    bool hinted(int col, int row) const;
    // The candidates of the cell that the hint takes out.
    DigitMask hintRemoves(int col, int row) const { return m_hintRemoves[index(col, row)]; }

    // Steps; they nest, and the outermost pair counts.
    void beginStep() { ++m_stepDepth; }
    void endStep()
    {
        if (--m_stepDepth == 0)
            finishStep();
    }
    // One step for as long as it lives.
    class Step
    {
    public:
        explicit Step(BoardModel &board) : m_board(board) { m_board.beginStep(); }
        ~Step() { m_board.endStep(); }
        Step(const Step &) = delete;
        Step &operator=(const Step &) = delete;

    private:
        BoardModel &m_board;
    };
    // Puts the cells of a step back as they were before it (undo) or after
    // it (redo). This is no step of its own.
    void revert(const BoardChange &change) { restore(change, false); }
    void reapply(const BoardChange &change) { restore(change, true); }

    // While held, cellsChanged and marksChanged are told once, when the
    // hold is released, however many cells changed: a solver run writes far
    // more often than anyone looks between two visits of the event loop.
    void holdNotifications() { ++m_held; }
    void releaseNotifications();
    // A hold for as long as it lives.
    class Hold
    {
    public:
        explicit Hold(BoardModel &board) : m_board(board) { m_board.holdNotifications(); }
        ~Hold() { m_board.releaseNotifications(); }
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;

    private:
        BoardModel &m_board;
    };

    // A text, whose it is, or a cell's candidates changed.
    Signal<> cellsChanged;
    // A mark changed.
    Signal<> marksChanged;
    // A hint appeared, or went.
    Signal<> hintChanged;
    // A step ended; change may be empty when a step changed no cell.
    Signal<const BoardChange &> stepEnded;

private:
    struct Cell
    {
        QString text;
        int mark = 0;
        DigitMask own = 0;
        bool entered = false;
        bool keeps = false;

        friend bool operator==(const Cell &, const Cell &) = default;
    };

    // Row by row, as the puzzle's geometry counts cells.
    static int index(int col, int row) { return row * 9 + col; }

    // Before the first change of a cell in a step.
    void touch(int cell)
    {
        if (!m_touched[cell])
            keepBefore(cell);
    }
    void keepBefore(int cell);
    void removeHint();
    void finishStep();
    // A digit placed in cell takes it away from the candidates that the
    // cells it sees keep.
    void cleanCandidatesAround(int cell, int digit);
    void setOwn(int cell, DigitMask own, bool keeps);
    // Reads the cell's text into m_digits and m_emptyCells; most texts are
    // empty or one character 0-9, the rest are read as the solver reads them.
    void readText(int cell)
    {
        const QString &text = m_cells[cell].text;
        if (text.isEmpty()) {
            m_digits[cell] = 0;
            m_emptyCells[cell] = true;
        } else if (text.size() == 1 && text[0] >= u'0' && text[0] <= u'9') {
            m_digits[cell] = static_cast<std::uint8_t>(text[0].unicode() - u'0');
            m_emptyCells[cell] = m_digits[cell] == 0;
        } else {
            readOtherText(cell);
        }
    }
    void readOtherText(int cell);
    void refreshComputed() const;
    std::uint64_t packed(int cell, std::vector<QString> &texts) const;
    void unpack(int cell, std::uint64_t state, const std::vector<QString> &texts);
    void restore(const BoardChange &change, bool after);
    void notifyCells()
    {
        if (m_held > 0)
            m_cellsPending = true;
        else
            cellsChanged();
    }
    void notifyMarks()
    {
        if (m_held > 0)
            m_marksPending = true;
        else
            marksChanged();
    }

    std::array<Cell, 81> m_cells;
    std::array<std::uint8_t, 81> m_digits{};
    std::array<bool, 81> m_emptyCells{};
    int m_keepingCells = 0;
    // The candidates the digits leave, computed when asked for after a
    // digit changed.
    mutable std::array<DigitMask, 81> m_computed{};
    mutable bool m_computedStale = true;

    std::array<bool, 81> m_hintCells{};
    std::array<DigitMask, 81> m_hintRemoves{};
    bool m_hintShown = false;
    QPoint m_hintCell{-1, -1};
    QString m_hintText;

    int m_stepDepth = 0;
    std::array<bool, 81> m_touched{};
    std::array<Cell, 81> m_before;
    std::vector<std::uint8_t> m_touchedCells;

    int m_held = 0;
    bool m_cellsPending = false;
    bool m_marksPending = false;
};
