/*
 * Places and draws a grid with its title, in 0.1 mm units with y growing upwards, so positions
 * down the page are negative. drawPuzzle turns a slot into an origin and leaves the drawing to
 * drawGrid, whose sizes all come from the GridStyle. Text is centred by measuring it on the canvas
 * first, so the font height has to be set before any width is asked for.
 */
#include "print/SheetLayout.h"

#include "print/PageCanvas.h"

#include <QTextBoundaryFinder>

#include <vector>

SlotOrigin slotOriginOf(int slot)
{
    // Slots run row by row. Slot 3 is column 1, row 1: x0 = (15 + 98) * 10 = 1130 and y0 = -(15 +
    // 92) * 10 = -1070.
    const int column = slot % 2;
    const int row = slot / 2;
    return {(LeftMargin + column * (PuzzleSize + ColumnGap)) * 10,
        -(TopMargin + row * (PuzzleSize + TitleSpace + RowGap)) * 10};
}

QString fitTitle(PageCanvas &canvas, const QString &title, int width)
{
    if (canvas.textWidth(title) <= width)
        return title;

    const QString ellipsis(QChar(0x2026));
    const auto shortened = [&](qsizetype length) {
        // Spaces before the cut are dropped, so that "Easy puzzle" cut after 5 characters gives
        // "Easy" and the ellipsis with no gap between.
        while (length > 0 && title.at(length - 1).isSpace())
            --length;
        return title.left(length) + ellipsis;
    };
    const auto fits = [&](qsizetype length) { return canvas.textWidth(shortened(length)) <= width; };

    // The ends of the title's first characters (as the reader sees them:
    // a letter with its accents, a surrogate pair), found only as far as
    // needed, since a title may be a very long line.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, title);
    // ends[n] is the length in UTF-16 units of the first n characters; ends[0] stands for the
    // empty prefix.
    std::vector<qsizetype> ends{0};
    const auto reach = [&](std::size_t count) {
        while (ends.size() <= count) {
            const qsizetype next = finder.toNextBoundary();
            if (next < 0)
                return false;
            ends.push_back(next);
        }
        return true;
    };

    // The most characters that fit, sought by doubling, then by halving.
    std::size_t fitting = 0;
    // 0 means that no length has been found too wide yet.
    std::size_t tooMany = 0;
    // If 11 characters of a long title fit, probes 1, 2, 4 and 8 fit and 16 does not; halving then
    // tries 12, 10 and 11 and stops at 11. If not even one fits, fitting stays 0 and the ellipsis
    // stands alone.
    for (std::size_t probe = 1; tooMany == 0; probe *= 2) {
        if (!reach(probe))
            tooMany = ends.size() - 1; // the whole title, which is too wide
        else if (fits(ends[probe]))
            fitting = probe;
        else
            tooMany = probe;
    }
    while (tooMany - fitting > 1) {
        const std::size_t middle = (fitting + tooMany) / 2;
        (fits(ends[middle]) ? fitting : tooMany) = middle;
    }
    return shortened(ends[fitting]);
}

void drawGrid(PageCanvas &canvas, SlotOrigin origin, const GridStyle &style, const PrintedPuzzle &puzzle)
{
    const auto [x0, y0] = origin;
    const int cell = style.cellSize;
    const int side = 9 * cell;

    canvas.setPenWidth(style.framePen);
    canvas.rectangle(x0, y0, x0 + side, y0 - side);
    for (int k = 1; k <= 8; ++k) {
        canvas.setPenWidth(k % 3 == 0 ? style.boxLinePen : style.cellLinePen);
        canvas.moveTo(x0 + cell * k, y0);
        canvas.lineTo(x0 + cell * k, y0 - side);
        canvas.moveTo(x0, y0 - cell * k);
        canvas.lineTo(x0 + side, y0 - cell * k);
    }

    canvas.setFontHeight(style.digitFontHeight);
    for (int j = 0; j < 9; ++j) {
        for (int i = 0; i < 9; ++i) {
            // Cells are stored row by row, j being the row and i the column; 0 is an empty cell
            // and prints nothing.
            const int value = puzzle.cells[static_cast<std::size_t>(j * 9 + i)];
            if (value == 0)
                continue;
            const QString text = QString::number(value);
            const int w = canvas.textWidth(text);
            canvas.textOut(x0 + cell * i + cell / 2 - w / 2, y0 - cell * j - style.digitTop, text);
        }
    }

    // Must come before fitTitle, which measures in the current font.
    canvas.setFontHeight(style.titleFontHeight);
    const QString title = fitTitle(canvas, puzzle.title, style.titleWidth);
    const int w = canvas.textWidth(title);
    // A title may be wider than its grid: on a sheet, one of 980 units under a grid of 720 starts
    // 130 units left of x0.
    canvas.textOut(x0 + side / 2 - w / 2, y0 - side - style.titleTop, title);
}

void drawPuzzle(PageCanvas &canvas, int slot, const PrintedPuzzle &puzzle)
{
    drawGrid(canvas, slotOriginOf(slot), SheetGrid, puzzle);
}
