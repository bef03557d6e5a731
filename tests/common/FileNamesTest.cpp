/*
 * Checks that a file name decoded from bytes to a QString and encoded again gives the same bytes,
 * even where they are no valid UTF-8.
 */
#include "common/FileNames.h"

#include <gtest/gtest.h>

namespace {

struct NameCase
{
    const char *name;
    QByteArray bytes;
};

class FileNameBytes : public ::testing::TestWithParam<NameCase>
{ };

TEST_P(FileNameBytes, decodingAndEncodingGiveTheBytesBack)
{
    const QByteArray &bytes = GetParam().bytes;
    // Hexadecimal text keeps unprintable bytes readable when a case fails.
    EXPECT_EQ(nativeFileName(decodeFileName(bytes)).toHex(' '), bytes.toHex(' '));
}

// Split literals keep a following "e" or "b" out of the hex escape. ED B2 80 would encode U+DC80,
// the character a stray 80 becomes, so its three bytes must be kept apart.
INSTANTIATE_TEST_SUITE_P(Cases, FileNameBytes,
    ::testing::Values(NameCase{"ascii", "examples/easy.sud"},
        NameCase{"utf8",
            "Gr\xc3\xbc\xc3\x9f"
            "e.sud"},
        NameCase{"fourByteCharacter", "\xf0\x9f\x98\x80.sud"}, NameCase{"latin1Byte", "caf\xe9.sud"},
        NameCase{"cutSequence", "x\xc3"},
        NameCase{"overlongSlash",
            "a\xc0\xaf"
            "b"},
        NameCase{"encodedSurrogate", "\xed\xb2\x80"}, NameCase{"beyondUnicode", "\xf4\x90\x80\x80"},
        NameCase{"loneContinuation", "\x80\xbf"}),
    [](const ::testing::TestParamInfo<NameCase> &info) { return std::string(info.param.name); });

TEST(FileNames, validUtf8DecodesAsUtf8)
{
    const QByteArray bytes = "/home/j\xc3\xb6rg/r\xc3\xa4tsel \xf0\x9f\x98\x80.sud";
    EXPECT_EQ(decodeFileName(bytes), QString::fromUtf8(bytes));
    EXPECT_EQ(nativeFileName(QString::fromUtf8(bytes)), bytes);
}

TEST(FileNames, strayByteBecomesItsOwnCharacter)
{
    // The stray byte is added to 0xDC00: E9 gives U+DCE9, a lone surrogate that valid UTF-8 never
    // yields.
    EXPECT_EQ(decodeFileName("caf\xe9"), QStringLiteral("caf") + QChar(0xDCE9));
}

} // namespace
