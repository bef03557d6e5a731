/*
 * Checks the arithmetic that turns a chosen window size and a screen's pixel ratio into
 * whole-pixel positions. The size is first read from its setting text and converted to two
 * factors, one in screen pixels and one in layout units. Rectangles and board measures are then
 * scaled by such a factor and rounded. The tests share no state, and their expected numbers are
 * worked out from a design whose board is 228 pixels wide at 100 %.
 */
#include "ui/WindowSize.h"
#include "ui/BoardGeometry.h"
#include "ui/DesignScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

TEST(WindowSizeSetting, namesEverySizeAndNothingElse)
{
    for (const WindowSize size :
        {WindowSize::Desktop, WindowSize::Percent100, WindowSize::Percent150, WindowSize::Percent200})
        EXPECT_EQ(windowSizeFromSetting(windowSizeSetting(size)), size);
    EXPECT_EQ(windowSizeSetting(WindowSize::Desktop), "desktop");
    EXPECT_EQ(windowSizeSetting(WindowSize::Percent150), "150");
    // Reading accepts a capital letter here although writing gives lower case; the list below
    // shows that trailing blanks, signs and prefixes are not tolerated.
    EXPECT_EQ(windowSizeFromSetting("Desktop"), WindowSize::Desktop);
    for (const char *text : {"", "150%", "1.5", "0x96", "300", "auto", "100 ", "desk"})
        EXPECT_EQ(windowSizeFromSetting(QString::fromLatin1(text)), std::nullopt) << text;
}

struct FactorCase
{
    WindowSize size;
    double ratio;
    double screen;
    double layout;
};

// The layout factor is the screen factor divided by the ratio: 150 % at ratio 1.25 gives 1.5 /
// 1.25 = 1.2. Desktop takes the ratio itself as its screen factor, so its layout factor stays 1.
TEST(WindowSizeFactor, percentagesArePixelsOfTheScreen)
{
    const FactorCase cases[] = {
        {WindowSize::Desktop, 1, 1, 1},
        {WindowSize::Desktop, 2, 2, 1},
        {WindowSize::Desktop, 1.25, 1.25, 1},
        {WindowSize::Percent100, 1, 1, 1},
        {WindowSize::Percent100, 2, 1, 0.5},
        {WindowSize::Percent150, 1, 1.5, 1.5},
        {WindowSize::Percent150, 1.25, 1.5, 1.2},
        {WindowSize::Percent200, 1, 2, 2},
        {WindowSize::Percent200, 2, 2, 1},
    };
    for (const FactorCase &c : cases) {
        EXPECT_DOUBLE_EQ(screenFactor(c.size, c.ratio), c.screen) << windowSizeSetting(c.size).toStdString();
        EXPECT_DOUBLE_EQ(layoutFactor(c.size, c.ratio), c.layout) << windowSizeSetting(c.size).toStdString();
    }
}

TEST(WindowSizeFactor, largerAndSmallerStepThroughThePercentages)
{
    EXPECT_EQ(largerWindowSize(1), WindowSize::Percent150);
    EXPECT_EQ(largerWindowSize(1.25), WindowSize::Percent150);
    // A factor within rounding error of a step counts as that step, so 1.4999 goes on to 200 %
    // instead of "growing" to 150 %.
    EXPECT_EQ(largerWindowSize(1.4999), WindowSize::Percent200);
    EXPECT_EQ(largerWindowSize(2), std::nullopt);
    EXPECT_EQ(largerWindowSize(3), std::nullopt);
    EXPECT_EQ(smallerWindowSize(2), WindowSize::Percent150);
    EXPECT_EQ(smallerWindowSize(1.75), WindowSize::Percent150);
    EXPECT_EQ(smallerWindowSize(1.5001), WindowSize::Percent100);
    EXPECT_EQ(smallerWindowSize(1), std::nullopt);
    EXPECT_EQ(smallerWindowSize(0.5), std::nullopt);
}

TEST(DesignScale, scalesRectanglesByTheirEdges)
{
    const DesignScale half{1.5};
    // Both edges are rounded and the size is their difference: 5 * 1.5 = 7.5 becomes 8, 243 * 1.5
    // = 364.5 becomes 365, so the width is 357.
    EXPECT_EQ(half.rect({5, 25, 238, 238}), QRect(8, 38, 357, 357));
    EXPECT_EQ(half.rect({5, 5, 228, 228}), QRect(8, 8, 342, 342));
    // Controls that touch at 100 % touch at every size.
    for (const double factor : {0.5, 0.75, 1.0, 1.2, 1.5, 1.75, 2.0, 2.5}) {
        const DesignScale scale{factor};
        const QRect left = scale.rect({5, 5, 31, 31});
        const QRect right = scale.rect({36, 5, 31, 31});
        // QRect::right() is the last pixel inside, hence the + 1. Rounding widths separately would
        // break this: at 1.5 the left control would be 8 + 47 = 55, past the right one's start at
        // 54.
        EXPECT_EQ(left.right() + 1, right.left()) << factor;
        EXPECT_EQ(scale.pixels(1), std::max(1L, std::lround(factor))) << factor;
    }
    EXPECT_EQ(DesignScale{0.3}.pixels(1), 1);
    EXPECT_EQ(DesignScale{2}.pixels(0), 0);
    EXPECT_EQ(DesignScale{2}.pixels(-1), -2);
}

TEST(BoardGeometry, theDesignAt100And200Percent)
{
    const BoardGeometry design = BoardGeometry::at(1, 228);
    EXPECT_EQ(design.line, 1);
    EXPECT_EQ(design.boxLine, 2);
    EXPECT_EQ(design.bevel, 1);
    EXPECT_EQ(design.start, 2);
    EXPECT_EQ(design.cell, 24);
    EXPECT_EQ(design.fontPixels, 13);
    // Cells repeat every 25 pixels, cell plus line: 2 + 8 * 25 = 202.
    EXPECT_EQ(design.cellRect(8, 8), QRect(202, 202, 24, 24));
    EXPECT_EQ(design.grid(), QRect(2, 2, 224, 224));

    const BoardGeometry doubled = BoardGeometry::at(2, 456);
    EXPECT_EQ(doubled.line, 2);
    EXPECT_EQ(doubled.boxLine, 4);
    EXPECT_EQ(doubled.bevel, 2);
    EXPECT_EQ(doubled.start, 4);
    EXPECT_EQ(doubled.cell, 48);
    EXPECT_EQ(doubled.fontPixels, 26);
    EXPECT_EQ(doubled.grid(), QRect(4, 4, 448, 448));
}

// At every factor the cells keep their pitch within a pixel, the lines are
// whole pixels, and the grid stands in the middle of the border.
TEST(BoardGeometry, everyFactorInWholePixelsInProportion)
{
    for (const double factor : {0.5, 0.75, 1.0, 1.2, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0}) {
        const int side = static_cast<int>(std::lround(228 * factor));
        const BoardGeometry g = BoardGeometry::at(factor, side);
        EXPECT_NEAR(g.pitch(), 25 * factor, 1.0) << factor;
        EXPECT_NEAR(g.cell, 24 * factor, 1.0) << factor;
        EXPECT_GE(g.line, 1) << factor;
        // At 0.5 both design widths, 1 and 2, would round to 1, so the box line needs at least 2
        // to stay distinct.
        EXPECT_GT(g.boxLine, g.line) << factor;
        const int before = g.grid().left();
        const int after = side - g.grid().right() - 1;
        EXPECT_GE(before, 1) << factor;
        // An odd number of spare pixels cannot be split evenly, so one pixel of difference is
        // allowed.
        EXPECT_LE(std::abs(before - after), 1) << factor;
        EXPECT_GE(before, g.bevel) << factor;
    }
}

} // namespace
