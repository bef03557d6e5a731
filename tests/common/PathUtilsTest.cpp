#include "common/PathUtils.h"

#include <gtest/gtest.h>

namespace {

struct ShortenCase
{
    const char *name;
    QString path;
    int maxLength;
    QString shortened;
};

void PrintTo(const ShortenCase &c, std::ostream *os)
{
    *os << c.name;
}

class ShortenPathTest : public testing::TestWithParam<ShortenCase>
{ };

TEST_P(ShortenPathTest, shortens)
{
    const ShortenCase &c = GetParam();
    EXPECT_EQ(ShortenPath(c.path, c.maxLength), c.shortened);
}

// 63 characters: seven folders of five characters and a file name of twenty.
const QString Seven = "/f1234/f2234/f3234/f4234/f5234/f6234/f7234/name567890123456.sud";

INSTANTIATE_TEST_SUITE_P(Cases, ShortenPathTest,
    testing::Values(
        // One character short of the limit: unchanged.
        ShortenCase{
            "shorterThanLimit", QString("/h/") + QString(51, u'x'), 55, QString("/h/") + QString(51, u'x')},
        // Exactly the limit is shortened like a longer path: dropping "h" gives 56 > 55,
        // so no earlier delimiter fits.
        ShortenCase{
            "exactlyLimit", QString("/h/") + QString(52, u'x'), 55, QString(".../") + QString(52, u'x')},
        // Dropping the last folder gives 61 characters, the last two 55, the last three 49.
        ShortenCase{
            "dropsOneFolder", Seven, 61, "/f1234/f2234/f3234/f4234/f5234/f6234/.../name567890123456.sud"},
        ShortenCase{"dropsTwoFolders", Seven, 55, "/f1234/f2234/f3234/f4234/f5234/.../name567890123456.sud"},
        ShortenCase{"dropsThreeFolders", Seven, 54, "/f1234/f2234/f3234/f4234/.../name567890123456.sud"},
        // Only the delimiter after the first folder: there is no earlier one.
        ShortenCase{
            "onlyOneDelimiter", QString("C:/") + QString(60, u'n'), 55, QString("...") + QString(53, u'n')},
        ShortenCase{"noDelimiter", QString(56, u'n'), 55, QString("...") + QString(53, u'n')},
        // A delimiter that ends the path does not count as the file name's delimiter.
        ShortenCase{"trailingDelimiterIgnored", "/aaaa/bbbb/cccc/", 12, "/.../cccc/"},
        ShortenCase{"rootFolderKept", "/aaaa/bbbb/cccc", 12, "/.../cccc"},
        // Even the candidate at the first delimiter is too long: three dots and the tail,
        // one character longer than the limit.
        ShortenCase{"nothingFits", "/aaaa/bbbbbbbbbbbb", 10, "...bbbbbbbb"}),
    [](const testing::TestParamInfo<ShortenCase> &info) { return std::string(info.param.name); });

TEST(ShortenPath, fiftyFourCharactersStayAndFiftyFiveAreShortened)
{
    const QString p54 = "/home/user/puzzles/" + QString(35, u'p');
    const QString p55 = "/home/user/puzzles/" + QString(36, u'p');
    ASSERT_EQ(p54.size(), 54);
    EXPECT_EQ(ShortenPath(p54, 55), p54);
    EXPECT_EQ(ShortenPath(p55, 55), "/home/user/.../" + QString(36, u'p'));
}

struct StripCase
{
    const char *name;
    QString in;
    QString out;
};

void PrintTo(const StripCase &c, std::ostream *os)
{
    *os << c.name;
}

class StripExtensionTest : public testing::TestWithParam<StripCase>
{ };

TEST_P(StripExtensionTest, strips)
{
    EXPECT_EQ(StripExtension(GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Cases, StripExtensionTest,
    testing::Values(StripCase{"plain", "easy.sud", "easy"}, StripCase{"lastDotOnly", "a.b.sud", "a.b"},
        StripCase{"noDot", "puzzle", "puzzle"}, StripCase{"onlyLeadingDot", ".sud", ""},
        StripCase{"dotInFolderOnly", "/home/a.b/puzzle", "/home/a.b/puzzle"},
        StripCase{"withFolder", "/home/a.b/puzzle.sud", "/home/a.b/puzzle"}, StripCase{"empty", "", ""},
        StripCase{"trailingDot", "name.", "name"}),
    [](const testing::TestParamInfo<StripCase> &info) { return std::string(info.param.name); });

struct MakeCase
{
    const char *name;
    QString path;
    QString fileName;
    QString extension;
    QString result;
};

void PrintTo(const MakeCase &c, std::ostream *os)
{
    *os << c.name;
}

class MakeFileNameTest : public testing::TestWithParam<MakeCase>
{ };

TEST_P(MakeFileNameTest, builds)
{
    const MakeCase &c = GetParam();
    EXPECT_EQ(MakeFileName(c.path, c.fileName, c.extension), c.result);
}

INSTANTIATE_TEST_SUITE_P(Cases, MakeFileNameTest,
    testing::Values(MakeCase{"addsDelimiterAndExtension", "/cfg/Hollowmere", "gridvane", "ini",
                        "/cfg/Hollowmere/gridvane.ini"},
        MakeCase{"keepsTrailingDelimiter", "/cfg/", "gridvane", "ini", "/cfg/gridvane.ini"},
        MakeCase{"dropsLeadingDotOfExtension", "/cfg", "gridvane", ".ini", "/cfg/gridvane.ini"},
        MakeCase{"nameWithDotGetsNoExtension", "/cfg", "my.tool", "ini", "/cfg/my.tool"},
        MakeCase{"emptyExtension", "/cfg", "gridvane", "", "/cfg/gridvane"},
        MakeCase{"emptyPathGivesName", "", "gridvane", "ini", "gridvane.ini"},
        MakeCase{"absoluteNameAlone", "/cfg", "/etc/gridvane", "ini", "/etc/gridvane.ini"},
        MakeCase{"colonNameAlone", "/cfg", "c:gridvane", "ini", "c:gridvane.ini"}),
    [](const testing::TestParamInfo<MakeCase> &info) { return std::string(info.param.name); });

} // namespace
