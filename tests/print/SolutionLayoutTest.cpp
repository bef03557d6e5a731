#include "print/SolutionLayout.h"
#include "QStringPrinter.h"
#include "RecordingCanvas.h"

#include <QRect>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every character of the recording canvas is 30 units wide.
constexpr int CharWidth = 30;

// A solved grid: row j holds the digits 1..9 shifted by j's place.
PrintedPuzzle solvedGrid(const QString &title)
{
    PrintedPuzzle grid;
    grid.title = title;
    for (int j = 0; j < 9; ++j) {
        for (int i = 0; i < 9; ++i)
            grid.cells[static_cast<std::size_t>(j * 9 + i)]
                = static_cast<std::uint8_t>((i + 3 * (j % 3) + j / 3) % 9 + 1);
    }
    return grid;
}

// A solution's grid is half a sheet's: 4 mm cells, a 0.4 mm frame filled
// white under everything else, 0.3 mm lines between the boxes and 0.1 mm
// ones between the other cells; each digit 3.2 mm high, centred across its
// cell, its top 0.5 mm below the cell's top; the title 3 mm high, centred
// 1.5 mm under the grid.
TEST(SolutionLayout, drawsEveryLineAndDigitInItsPlaceOverTheFrame)
{
    RecordingCanvas canvas;
    drawSolution(canvas, 0, solvedGrid(QStringLiteral("Easy 1.2 · 1")));
    const int x0 = 150;
    const int y0 = -250;

    QStringList expected{
        "width 4", QStringLiteral("rect %1 %2 %3 %4").arg(x0).arg(y0).arg(x0 + 360).arg(y0 - 360)};
    for (int k = 1; k <= 8; ++k) {
        expected << QStringLiteral("width %1").arg(k % 3 == 0 ? 3 : 1);
        expected << QStringLiteral("move %1 %2").arg(x0 + 40 * k).arg(y0)
                 << QStringLiteral("line %1 %2").arg(x0 + 40 * k).arg(y0 - 360);
        expected << QStringLiteral("move %1 %2").arg(x0).arg(y0 - 40 * k)
                 << QStringLiteral("line %1 %2").arg(x0 + 360).arg(y0 - 40 * k);
    }
    expected << "height 32";
    const PrintedPuzzle grid = solvedGrid({});
    for (int j = 0; j < 9; ++j) {
        for (int i = 0; i < 9; ++i) {
            expected << QStringLiteral("text %1 %2 %3")
                            .arg(x0 + 40 * i + 20 - CharWidth / 2)
                            .arg(y0 - 40 * j - 5)
                            .arg(grid.cells[static_cast<std::size_t>(j * 9 + i)]);
        }
    }
    // "Easy 1.2 · 1" is 12 characters, 360 units.
    expected << "height 30" << QStringLiteral("text %1 %2 Easy 1.2 · 1").arg(x0 + 180 - 180).arg(y0 - 375);
    EXPECT_EQ(canvas.calls, expected);
}

struct SolutionSlotCase
{
    const char *name;
    int slot;
    int x0;
    int y0;
};

void PrintTo(const SolutionSlotCase &c, std::ostream *os)
{
    *os << c.name;
}

class SolutionSlotTest : public testing::TestWithParam<SolutionSlotCase>
{ };

// Four columns 44 mm apart from the sheets' left margin, five rows 50 mm
// apart from 10 mm under the sheets' top margin, where the heading stands.
TEST_P(SolutionSlotTest, placesTheSolution)
{
    const SolutionSlotCase &c = GetParam();
    const SlotOrigin origin = solutionOriginOf(c.slot);
    EXPECT_EQ(origin.x0, c.x0);
    EXPECT_EQ(origin.y0, c.y0);

    RecordingCanvas canvas;
    drawSolution(canvas, c.slot, solvedGrid(QStringLiteral("Hard 3.4 · 9")));
    const QStringList &calls = canvas.calls;
    ASSERT_GE(calls.size(), 2);
    EXPECT_EQ(
        calls.at(1), QStringLiteral("rect %1 %2 %3 %4").arg(c.x0).arg(c.y0).arg(c.x0 + 360).arg(c.y0 - 360));
    EXPECT_EQ(calls.filter("text ").first(), QStringLiteral("text %1 %2 1").arg(c.x0 + 5).arg(c.y0 - 5));
    EXPECT_EQ(calls.last(), QStringLiteral("text %1 %2 Hard 3.4 · 9").arg(c.x0 + 0).arg(c.y0 - 375));
}

INSTANTIATE_TEST_SUITE_P(Cases, SolutionSlotTest,
    testing::Values(SolutionSlotCase{"first", 0, 150, -250}, SolutionSlotCase{"secondColumn", 1, 590, -250},
        SolutionSlotCase{"lastOfTheFirstRow", 3, 1470, -250}, SolutionSlotCase{"secondRow", 4, 150, -750},
        SolutionSlotCase{"middle", 10, 1030, -1250}, SolutionSlotCase{"lastRow", 16, 150, -2250},
        SolutionSlotCase{"last", 19, 1470, -2250}),
    [](const testing::TestParamInfo<SolutionSlotCase> &info) { return std::string(info.param.name); });

TEST(SolutionLayout, headingStandsAtTheTopLeftOfTheSheetsArea)
{
    RecordingCanvas canvas;
    drawSolutionsHeading(canvas);
    EXPECT_EQ(canvas.calls, (QStringList{"height 50", "text 150 -150 Solutions"}));
}

// What one slot's drawing covers: its lines, and its texts with their
// widths and font heights, in 0.1 mm units with y growing upwards.
QRect extentOf(const QStringList &calls)
{
    QRect covered;
    int height = 0;
    const auto take
        = [&](int left, int top, int width, int depth) { covered |= QRect(left, top - depth, width, depth); };
    for (const QString &call : calls) {
        const QStringList words = call.split(u' ');
        if (words[0] == u"height")
            height = words[1].toInt();
        else if (words[0] == u"move" || words[0] == u"line")
            take(words[1].toInt(), words[2].toInt(), 1, 1);
        else if (words[0] == u"rect")
            take(words[1].toInt(), words[2].toInt(), words[3].toInt() - words[1].toInt(),
                words[2].toInt() - words[4].toInt());
        else if (words[0] == u"text")
            take(words[1].toInt(), words[2].toInt(),
                CharWidth * static_cast<int>(call.section(u' ', 3).size()), height);
    }
    return covered;
}

// With the longest titles that they print, every solution and the heading
// stay inside the sheets' part of the printable area (185 mm by 278 mm from
// its corner, the sheets' margins kept), and no two overlap.
TEST(SolutionLayout, aFullPageStaysInsideTheSheetsAreaWithoutOverlaps)
{
    const QRect area(150, -2780, 1700, 2630);
    RecordingCanvas heading;
    drawSolutionsHeading(heading);
    std::vector<QRect> drawn{extentOf(heading.calls)};
    for (int slot = 0; slot < SolutionsPerPage; ++slot) {
        RecordingCanvas canvas;
        drawSolution(canvas, slot, solvedGrid(QString(200, u'x')));
        drawn.push_back(extentOf(canvas.calls));
    }
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_TRUE(area.contains(drawn[i])) << "drawing " << i;
        for (std::size_t j = i + 1; j < drawn.size(); ++j)
            EXPECT_FALSE(drawn[i].intersects(drawn[j])) << "drawings " << i << " and " << j;
    }
}

struct SolutionTitleCase
{
    const char *name;
    QString title;
    QString drawn; // the title's text call, in slot 0
};

void PrintTo(const SolutionTitleCase &c, std::ostream *os)
{
    *os << c.name;
}

class SolutionTitleTest : public testing::TestWithParam<SolutionTitleCase>
{ };

// A solution's title is at most as wide as its 36 mm grid (360 units, 12
// characters of the recording canvas); a longer one ends in "…" within it.
TEST_P(SolutionTitleTest, staysInsideItsColumn)
{
    RecordingCanvas canvas;
    drawSolution(canvas, 0, solvedGrid(GetParam().title));
    EXPECT_EQ(canvas.calls.last(), GetParam().drawn);
}

INSTANTIATE_TEST_SUITE_P(Cases, SolutionTitleTest,
    testing::Values(SolutionTitleCase{"fitsExactly", "Expert 6.4·1", "text 150 -625 Expert 6.4·1"},
        SolutionTitleCase{"oneTooManyIsCut", "Expert 6.4·12", "text 150 -625 Expert 6.4·…"},
        SolutionTitleCase{"spaceBeforeTheCutIsDropped", "Expert 6.4 · 12", "text 165 -625 Expert 6.4…"},
        SolutionTitleCase{"empty", "", "text 330 -625 "}),
    [](const testing::TestParamInfo<SolutionTitleCase> &info) { return std::string(info.param.name); });

} // namespace
