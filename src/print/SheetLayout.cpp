#include "SheetLayout.h"

#include "PageCanvas.h"

#include <cmath>

SlotOrigin SlotOriginOf(int slot)
{
    const int column = slot % 2;
    const int row = slot / 2;
    return {(LeftMargin + column * (PuzzleSize + ColumnGap)) * 10,
        -(TopMargin + row * (PuzzleSize + TitleSpace + RowGap)) * 10};
}

void DrawPuzzle(PageCanvas &canvas, int slot, const PrintedPuzzle &puzzle)
{
    const auto [x0, y0] = SlotOriginOf(slot);
    const int side = 9 * CellSize;

    canvas.setPenWidth(7);
    canvas.rectangle(x0, y0, x0 + side, y0 - side);
    for (int k = 1; k <= 8; ++k) {
        canvas.setPenWidth(k % 3 == 0 ? 5 : 3);
        canvas.moveTo(x0 + CellSize * k, y0);
        canvas.lineTo(x0 + CellSize * k, y0 - side);
        canvas.moveTo(x0, y0 - CellSize * k);
        canvas.lineTo(x0 + side, y0 - CellSize * k);
    }

    canvas.setFontHeight(DigitFontHeight);
    for (int j = 0; j < 9; ++j) {
        for (int i = 0; i < 9; ++i) {
            const int value = puzzle.cells[i][j];
            if (value == 0)
                continue;
            const QString text = QString::number(value);
            const int w = canvas.textWidth(text);
            canvas.textOut(x0 + CellSize * i + CellSize / 2 - w / 2, y0 - CellSize * j - 10, text);
        }
    }

    // The title's top sits 30 % of the title band below the grid.
    const int titleGap = static_cast<int>(std::lround(0.3 * TitleSpace));
    canvas.setFontHeight(TitleFontHeight);
    const int w = canvas.textWidth(puzzle.title);
    canvas.textOut(x0 + (PuzzleSize / 2) * 10 - w / 2, y0 - (PuzzleSize + titleGap) * 10, puzzle.title);
}
