#include "print/SolutionLayout.h"

#include "i18n/Translate.h"
#include "print/PageCanvas.h"

SlotOrigin solutionOriginOf(int slot)
{
    const int column = slot % SolutionColumns;
    const int row = slot / SolutionColumns;
    return {LeftMargin * 10 + column * SolutionColumnPitch,
        -TopMargin * 10 - HeadingSpace - row * SolutionRowPitch};
}

void drawSolutionsHeading(PageCanvas &canvas)
{
    canvas.setFontHeight(HeadingFontHeight);
    // TRANSLATORS: heading of the printed pages with the solutions of the
    // puzzles printed before them.
    canvas.textOut(LeftMargin * 10, -TopMargin * 10, translate("Solutions"));
}

void drawSolution(PageCanvas &canvas, int slot, const PrintedPuzzle &solution)
{
    drawGrid(canvas, solutionOriginOf(slot), SolutionGrid, solution);
}
