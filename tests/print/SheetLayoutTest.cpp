#include "print/SheetLayout.h"
#include "QStringPrinter.h"
#include "RecordingCanvas.h"

#include <gtest/gtest.h>

namespace {

// Every character of the recording canvas is 30 units wide, so a digit is
// 30 wide, "12" 60 and the title "Easy 1" 180.
PrintedPuzzle samplePuzzle()
{
    PrintedPuzzle puzzle;
    puzzle.title = QStringLiteral("Easy 1");
    puzzle.cells[0] = 5; // r1c1
    puzzle.cells[8] = 9; // r1c9
    puzzle.cells[2 * 9 + 4] = 7; // r3c5
    puzzle.cells[80] = 12; // r9c9
    return puzzle;
}

// What the canvas drew, apart from the order: each line with the pen it was
// drawn with ("5 390 -150 390 -870"), each text with its font height
// ("64 175 -160 5").
struct Drawing
{
    QString frame;
    qsizetype frameCall = -1;
    qsizetype firstOtherCall = -1;
    QStringList lines;
    QStringList texts;
};

Drawing interpret(const QStringList &calls)
{
    Drawing drawing;
    QString width;
    QString height;
    QString from;
    for (qsizetype i = 0; i < calls.size(); ++i) {
        const QStringList words = calls.at(i).split(u' ');
        const QString &op = words.front();
        if (op == u"width") {
            width = words.at(1);
        } else if (op == u"height") {
            height = words.at(1);
        } else if (op == u"move") {
            from = words.at(1) + u' ' + words.at(2);
        } else if (op == u"rect") {
            drawing.frame = width + u' ' + words.mid(1).join(u' ');
            drawing.frameCall = i;
        } else if (op == u"line" || op == u"text") {
            if (drawing.firstOtherCall < 0)
                drawing.firstOtherCall = i;
            if (op == u"line")
                drawing.lines << width + u' ' + from + u' ' + words.at(1) + u' ' + words.at(2);
            else
                drawing.texts << height + u' ' + words.mid(1).join(u' ');
        }
    }
    drawing.lines.sort();
    drawing.texts.sort();
    return drawing;
}

// The grid is a frame with a 0.7 mm pen, filled white, under everything else
// of the puzzle; its inner lines are 0.3 mm, those between the boxes 0.5 mm.
// Each digit, however long, is centred across its cell with its top 1 mm
// below the cell's top edge; the title is centred 3 mm under the grid.
TEST(SheetLayout, drawsEveryLineAndDigitInItsPlaceOverTheFrame)
{
    RecordingCanvas canvas;
    drawPuzzle(canvas, 0, samplePuzzle());
    const Drawing drawing = interpret(canvas.calls);

    const int x0 = 150;
    const int y0 = -150;
    EXPECT_EQ(drawing.frame, QStringLiteral("7 %1 %2 %3 %4").arg(x0).arg(y0).arg(x0 + 720).arg(y0 - 720));
    EXPECT_GE(drawing.frameCall, 0);
    EXPECT_LT(drawing.frameCall, drawing.firstOtherCall);

    QStringList lines;
    for (int k = 1; k <= 8; ++k) {
        const int pen = k % 3 == 0 ? 5 : 3;
        lines << QStringLiteral("%1 %2 %3 %2 %4").arg(pen).arg(x0 + 80 * k).arg(y0).arg(y0 - 720);
        lines << QStringLiteral("%1 %2 %3 %4 %3").arg(pen).arg(x0).arg(y0 - 80 * k).arg(x0 + 720);
    }
    lines.sort();
    EXPECT_EQ(drawing.lines, lines);

    // The recording canvas makes each character 30 units wide.
    const auto digit = [&](int col, int row, const QString &text) {
        const int width = 30 * static_cast<int>(text.size());
        return QStringLiteral("64 %1 %2 %3")
            .arg(x0 + 80 * col + 40 - width / 2)
            .arg(y0 - 80 * row - 10)
            .arg(text);
    };
    QStringList texts{digit(0, 0, "5"), digit(8, 0, "9"), digit(4, 2, "7"), digit(8, 8, "12"),
        QStringLiteral("40 %1 %2 Easy 1").arg(x0 + 360 - 90).arg(y0 - 750)};
    texts.sort();
    EXPECT_EQ(drawing.texts, texts);
}

struct SlotCase
{
    const char *name;
    int slot;
    int x0;
    int y0;
    QString frame;
    QStringList thickLine; // the vertical line k = 3, drawn with the 0.5 mm pen
    QString firstDigit; // column 0, row 0
    QString lastDigit; // column 8, row 8
    QString title;
};

void PrintTo(const SlotCase &c, std::ostream *os)
{
    *os << c.name;
}

class SlotTest : public testing::TestWithParam<SlotCase>
{ };

TEST_P(SlotTest, placesThePuzzle)
{
    const SlotCase &c = GetParam();
    const SlotOrigin origin = slotOriginOf(c.slot);
    EXPECT_EQ(origin.x0, c.x0);
    EXPECT_EQ(origin.y0, c.y0);

    PrintedPuzzle puzzle;
    puzzle.title = QStringLiteral("Easy 1");
    puzzle.cells[0] = 5;
    puzzle.cells[80] = 5;
    RecordingCanvas canvas;
    drawPuzzle(canvas, c.slot, puzzle);
    const QStringList &calls = canvas.calls;

    ASSERT_GE(calls.size(), 2);
    EXPECT_EQ(calls.at(1), c.frame);
    const qsizetype thick = calls.indexOf(c.thickLine.at(0));
    ASSERT_GT(thick, 0);
    EXPECT_EQ(calls.mid(thick - 1, 3), QStringList{"width 5"} + c.thickLine);
    EXPECT_EQ(calls.mid(calls.size() - 5),
        (QStringList{"height 64", c.firstDigit, c.lastDigit, "height 40", c.title}));
}

INSTANTIATE_TEST_SUITE_P(Cases, SlotTest,
    testing::Values(
        SlotCase{"topLeft", 0, 150, -150, "rect 150 -150 870 -870", {"move 390 -150", "line 390 -870"},
            "text 175 -160 5", "text 815 -800 5", "text 420 -900 Easy 1"},
        SlotCase{"topRight", 1, 1130, -150, "rect 1130 -150 1850 -870", {"move 1370 -150", "line 1370 -870"},
            "text 1155 -160 5", "text 1795 -800 5", "text 1400 -900 Easy 1"},
        SlotCase{"middleLeft", 2, 150, -1070, "rect 150 -1070 870 -1790",
            {"move 390 -1070", "line 390 -1790"}, "text 175 -1080 5", "text 815 -1720 5",
            "text 420 -1820 Easy 1"},
        SlotCase{"middleRight", 3, 1130, -1070, "rect 1130 -1070 1850 -1790",
            {"move 1370 -1070", "line 1370 -1790"}, "text 1155 -1080 5", "text 1795 -1720 5",
            "text 1400 -1820 Easy 1"},
        SlotCase{"bottomLeft", 4, 150, -1990, "rect 150 -1990 870 -2710",
            {"move 390 -1990", "line 390 -2710"}, "text 175 -2000 5", "text 815 -2640 5",
            "text 420 -2740 Easy 1"},
        SlotCase{"bottomRight", 5, 1130, -1990, "rect 1130 -1990 1850 -2710",
            {"move 1370 -1990", "line 1370 -2710"}, "text 1155 -2000 5", "text 1795 -2640 5",
            "text 1400 -2740 Easy 1"}),
    [](const testing::TestParamInfo<SlotCase> &info) { return std::string(info.param.name); });

struct TitleCase
{
    const char *name;
    int slot;
    QString title;
    QString drawn; // the title's text call
};

void PrintTo(const TitleCase &c, std::ostream *os)
{
    *os << c.name;
}

class TitleFitTest : public testing::TestWithParam<TitleCase>
{ };

// A title is at most as wide as its 98 mm column (980 units, 32 characters
// of the recording canvas); a longer one ends in "…" within it, so that its
// white background covers neither the next title nor the paper's edge.
TEST_P(TitleFitTest, staysInsideItsColumn)
{
    PrintedPuzzle puzzle;
    puzzle.title = GetParam().title;
    RecordingCanvas canvas;
    drawPuzzle(canvas, GetParam().slot, puzzle);
    EXPECT_EQ(canvas.calls.last(), GetParam().drawn);
}

const QString Letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");

INSTANTIATE_TEST_SUITE_P(Cases, TitleFitTest,
    testing::Values(TitleCase{"fitsExactly", 0, Letters.left(32), "text 30 -900 " + Letters.left(32)},
        TitleCase{"oneTooManyIsCut", 0, Letters.left(33), "text 30 -900 " + Letters.left(31) + u'…'},
        TitleCase{"inTheRightColumn", 1, Letters, "text 1010 -900 " + Letters.left(31) + u'…'},
        TitleCase{"spaceBeforeTheCutIsDropped", 0, Letters.left(30) + "  xyz",
            "text 45 -900 " + Letters.left(30) + u'…'},
        // e with a combining acute accent: two code units, one character
        TitleCase{"accentsStayWithTheirLetter", 0, QStringLiteral("e\u0301").repeated(20),
            "text 45 -900 " + QStringLiteral("e\u0301").repeated(15) + u'…'},
        TitleCase{"veryLongLine", 4, QString(1 << 20, u'x'), "text 30 -2740 " + QString(31, u'x') + u'…'}),
    [](const testing::TestParamInfo<TitleCase> &info) { return std::string(info.param.name); });

TEST(SheetLayout, emptyPuzzleDrawsGridAndEmptyTitleOnly)
{
    RecordingCanvas canvas;
    drawPuzzle(canvas, 0, PrintedPuzzle{});
    EXPECT_EQ(canvas.calls.filter(QStringLiteral("text ")), QStringList{"text 510 -900 "});
}

} // namespace
