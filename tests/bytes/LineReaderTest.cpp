/*
 * Feeds whole byte strings to the line reader and compares the lines it hands out until it reports
 * no more. Small cases fix how line ends, stray carriage returns, Ctrl-Z and NUL bytes are
 * treated, and one very long line checks the same rules at size.
 */
#include "bytes/LineReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

std::vector<std::string> readAll(std::string_view bytes)
{
    LineReader reader(bytes);
    std::vector<std::string> lines;
    std::string line;
    while (reader.next(line))
        lines.push_back(line);
    return lines;
}

struct LineCase
{
    const char *name;
    std::string bytes;
    std::vector<std::string> lines;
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

// Ctrl-Z ends the input, but text before it on its line still counts. Its literal is split before
// "1", which would otherwise be read as part of the hex escape. The s suffix keeps the bytes after
// the NUL, where a plain literal would be cut.
INSTANTIATE_TEST_SUITE_P(Cases, LineReaderTest,
    testing::Values(LineCase{"empty", "", {}}, LineCase{"lineFeeds", "a\nb\n", {"a", "b"}},
        LineCase{"carriageReturnLineFeeds", "a\r\nb\r\n", {"a", "b"}},
        LineCase{"lastLineWithoutEnd", "a\nb", {"a", "b"}}, LineCase{"emptyLines", "\n\r\n\n", {"", "", ""}},
        LineCase{"loneCarriageReturnDropped", "1,\r2\n3", {"1,2", "3"}},
        LineCase{"onlyCarriageReturns", "a\rb\rc", {"abc"}},
        LineCase{"doubleCarriageReturn", "x\r\r\ny", {"x", "y"}},
        LineCase{"ctrlZEndsFile", "1\n2\x1a\n3\n", {"1", "2"}},
        LineCase{"ctrlZFirst",
            "\x1a"
            "1\n",
            {}},
        LineCase{"nulBytesKept", "a\0b\n"s, {"a\0b"s}}),
    [](const testing::TestParamInfo<LineCase> &info) { return std::string(info.param.name); });

TEST(LineReader, readsFiftyMegabyteLine)
{
    std::string big(50 * 1024 * 1024, 'x');
    for (std::size_t i = 1000; i < big.size(); i += 4096)
        big[i] = '\r';
    big.append("\r\nend");
    const auto carriageReturns = static_cast<std::size_t>(std::count(big.begin(), big.end(), '\r')) - 1;

    const std::vector<std::string> lines = readAll(big);
    ASSERT_EQ(lines.size(), 2u);
    // The 5 is the length of "\r\nend", whose carriage return was left out of the count above:
    // 52428805 - 5 - 12800 = 52416000.
    EXPECT_EQ(lines[0].size(), big.size() - 5 - carriageReturns);
    EXPECT_EQ(lines[0].find('\r'), std::string::npos);
    EXPECT_EQ(lines[1], "end");
}

} // namespace
