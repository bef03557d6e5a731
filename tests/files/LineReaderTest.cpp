/*
 * Checks how a byte buffer is cut into lines. The small inputs of a table and one very long line
 * both go through readAll, which drains a LineReader and returns its lines in order, so whole
 * lists are compared.
 */
#include "files/LineReader.h"

#include <QByteArrayList>

#include <gtest/gtest.h>

namespace {

QByteArrayList readAll(QByteArrayView bytes)
{
    LineReader reader(bytes);
    QByteArrayList lines;
    QByteArray line;
    while (reader.next(line))
        lines.append(line);
    return lines;
}

struct LineCase
{
    const char *name;
    QByteArray bytes;
    QByteArrayList lines;
};

void PrintTo(const LineCase &c, std::ostream *os)
{
    *os << c.name;
}

class LineReaderTest : public testing::TestWithParam<LineCase>
{ };

TEST_P(LineReaderTest, cutsLines)
{
    EXPECT_EQ(readAll(GetParam().bytes), GetParam().lines);
}

// A carriage return vanishes wherever it stands, so "1,\r2" becomes "1,2". Byte 0x1A ends the
// input, but the "2" in front of it still counts as a line. The literal is split after \x1a
// because the escape would otherwise take in the following "1".
INSTANTIATE_TEST_SUITE_P(Cases, LineReaderTest,
    testing::Values(LineCase{"empty", "", {}}, LineCase{"lineFeeds", "a\nb\n", {"a", "b"}},
        LineCase{"carriageReturnLineFeeds", "a\r\nb\r\n", {"a", "b"}},
        LineCase{"lastLineWithoutEnd", "a\nb", {"a", "b"}}, LineCase{"emptyLines", "\n\r\n\n", {"", "", ""}},
        LineCase{"loneCarriageReturnDropped", "1,\r2\n3", {"1,2", "3"}},
        LineCase{"onlyCarriageReturns", "a\rb\rc", {"abc"}},
        LineCase{"doubleCarriageReturn", "x\r\r\ny", {"x", "y"}},
        LineCase{"ctrlZEndsFile", QByteArray("1\n2\x1a\n3\n"), {"1", "2"}},
        LineCase{"ctrlZFirst",
            QByteArray("\x1a"
                       "1\n"),
            {}},
        LineCase{"nulBytesKept", QByteArray("a\0b\n", 4), {QByteArray("a\0b", 3)}}),
    [](const testing::TestParamInfo<LineCase> &info) { return std::string(info.param.name); });

TEST(LineReader, readsFiftyMegabyteLine)
{
    QByteArray big(50 * 1024 * 1024, 'x');
    for (qsizetype i = 1000; i < big.size(); i += 4096)
        big[i] = '\r';
    big.append("\r\nend");
    // One is taken off for the carriage return of the line end just appended.
    const qsizetype carriageReturns = big.count('\r') - 1;

    const QByteArrayList lines = readAll(big);
    ASSERT_EQ(lines.size(), 2);
    // The 5 is the length of "\r\nend".
    EXPECT_EQ(lines[0].size(), big.size() - 5 - carriageReturns);
    EXPECT_FALSE(lines[0].contains('\r'));
    EXPECT_EQ(lines[1], "end");
}

} // namespace
