#pragma once

#include "ui/BoardFeature.h"
#include "ui/BoardView.h"

class BoardWindow;
class QAction;

// What helps to see the board in the editing state: the digit of the
// current cell stands out wherever it is on the board, among the candidates
// too; and the digit filter (Preferences > Digit filter, Ctrl+F, through the
// digits 1 to 9 and off) greys the cells that cannot take its digit.
class BoardHighlights : public BoardFeature, public BoardOverlay
{
public:
    explicit BoardHighlights(BoardWindow &window);

    // The digit of the filter, 0 when it is off.
    int filterDigit() const { return m_filter; }

    void setDesignTexts() override;
    void updateControls() override;

    QColor background(int col, int row) const override;
    DigitMask highlightedCandidates(int col, int row) const override;
    void paintUnder(QPainter &painter, int col, int row, const QRect &cell) const override;

private:
    // The digit of the current cell, 0 for none.
    int currentDigit() const;
    void nextFilter();

    BoardWindow &m_window;
    QAction *m_filterItem = nullptr;
    int m_filter = 0;
};
