/*
 * Checks decoding from and encoding to Windows-1252, in both directions and at the places where
 * the code page departs from Latin-1. Single characters are compared with their Unicode codes, a
 * round trip covers the whole byte range, and a table covers characters that have no byte.
 */
#include "common/Windows1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Windows1252, decodesTheHighControlRangeByTable)
{
    EXPECT_EQ(decodeWindows1252("\x80"), QString(QChar(0x20AC)));
    EXPECT_EQ(decodeWindows1252("\x8a\x9f"), QString(QChar(0x0160)) + QChar(0x0178));
    EXPECT_EQ(decodeWindows1252("\x93x\x94"), QString(QChar(0x201C)) + u'x' + QChar(0x201D));
    // Unassigned bytes keep their code.
    EXPECT_EQ(decodeWindows1252("\x81\x8d\x8f\x90\x9d"),
        QString(QChar(0x81)) + QChar(0x8D) + QChar(0x8F) + QChar(0x90) + QChar(0x9D));
}

TEST(Windows1252, decodesLatin1Range)
{
    // From A0 to FF the byte value equals the Unicode code, so E9 becomes U+00E9.
    EXPECT_EQ(decodeWindows1252("Caf\xe9 \xa0\xff"), QStringLiteral("Caf\u00e9 \u00a0\u00ff"));
}

TEST(Windows1252, everyByteSurvivesDecodeAndEncode)
{
    // The array includes byte 0, so neither direction may stop at a NUL. The round trip also
    // requires that no two bytes decode to the same character.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    EXPECT_EQ(encodeWindows1252(decodeWindows1252(all)), all);
}

struct EncodeCase
{
    const char *name;
    QString text;
    QByteArray bytes;
};

void PrintTo(const EncodeCase &c, std::ostream *os)
{
    *os << c.name;
}

class EncodeTest : public testing::TestWithParam<EncodeCase>
{ };

TEST_P(EncodeTest, encodes)
{
    EXPECT_EQ(encodeWindows1252(GetParam().text), GetParam().bytes);
}

// U+0080 becomes a question mark because byte 80 belongs to the euro sign. A surrogate pair counts
// as one character and yields one question mark, while a lone surrogate yields its own and leaves
// the following "z" intact.
INSTANTIATE_TEST_SUITE_P(Cases, EncodeTest,
    testing::Values(EncodeCase{"ascii", "; 5,3,,", "; 5,3,,"},
        EncodeCase{"euroAndQuotes", QStringLiteral("\u20ac \u201eq\u201c"), "\x80 \x84q\x93"},
        // Not in the code page: a question mark, never the byte 26 that would end the file.
        EncodeCase{"arrowBecomesQuestionMark", QStringLiteral("a\u2192b"), "a?b"},
        EncodeCase{"c1ControlWithoutByte", QString(QChar(0x80)), "?"},
        EncodeCase{"surrogatePairIsOneCharacter", QStringLiteral("x\U0001F600y"), "x?y"},
        EncodeCase{"loneSurrogate", QString(QChar(0xD800)) + u'z', "?z"}),
    [](const testing::TestParamInfo<EncodeCase> &info) { return std::string(info.param.name); });

} // namespace
