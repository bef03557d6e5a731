/*
 * Checks the sources from which the language and the place of its file are found, each as a
 * function tested by itself. parseCommandLine turns options into a language, a path and the
 * portable flag; languageFileLocation turns such a path and flag into a full file name.
 * UiLanguageCode reads the environment, and LanguageIdToCode looks up numeric ids. The first two
 * get their folders as arguments, so most cases use folders that need not exist.
 */
#include "language/LanguageSources.h"
#include "support/QtPrinters.h"
#include "support/TempHome.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// The slash at the end matters: for /portable this text becomes the path as it is, and a path that
// ends in a slash is taken as a folder.
const QString ProgramFolder = QStringLiteral("/opt/gridvane/bin/");

// Empty texts mean that the option was not given or was ignored; the parser makes no difference
// between these.
struct ParseCase
{
    const char *name;
    QStringList arguments;
    const char *language;
    const char *iniPath;
    bool portable;
};

class ParseCommandLineTest : public ::testing::TestWithParam<ParseCase>
{ };

TEST_P(ParseCommandLineTest, parses)
{
    const ParseCase &c = GetParam();
    const CommandLineChoice choice = parseCommandLine(c.arguments, ProgramFolder);
    EXPECT_EQ(choice.language, QString::fromUtf8(c.language));
    EXPECT_EQ(choice.iniPath, QString::fromUtf8(c.iniPath));
    EXPECT_EQ(choice.portable, c.portable);
}

// An option's name may be shortened to any beginning of it and written in any case, so LA and l
// both mean lang, but language is too long. The empty name fits every option and goes to the
// first, the language. The value starts after the first colon and keeps later ones. A later option
// replaces an earlier path, except that /portable leaves a path that /ini has already set.
INSTANTIATE_TEST_SUITE_P(Cases, ParseCommandLineTest,
    ::testing::Values(ParseCase{"nothing", {}, "", "", false},
        ParseCase{"language", {"/lang:de"}, "de", "", false},
        ParseCase{"dash_and_short_name", {"-LA:de"}, "de", "", false},
        ParseCase{"one_letter_name", {"/l:de"}, "de", "", false},
        ParseCase{"value_cut_to_two_characters", {"/LANG:German"}, "Ge", "", false},
        ParseCase{"name_longer_than_option", {"/language:de"}, "", "", false},
        ParseCase{"empty_value_is_no_language", {"/lang:"}, "", "", false},
        ParseCase{"later_language_replaces_earlier", {"/lang:de", "/lang:fr"}, "fr", "", false},
        ParseCase{"later_empty_language_clears", {"/lang:de", "/lang:"}, "", "", false},
        ParseCase{"empty_name_is_the_first_option", {"/:fr"}, "fr", "", false},
        ParseCase{"value_keeps_its_colons", {"/ini:a:b.ini"}, "", "a:b.ini", false},
        ParseCase{"lone_slash_is_portable", {"/"}, "", "/opt/gridvane/bin/", true},
        ParseCase{"lone_dash_is_portable", {"-"}, "", "/opt/gridvane/bin/", true},
        ParseCase{"portable_in_capitals", {"-PORTABLE"}, "", "/opt/gridvane/bin/", true},
        ParseCase{"portable_short", {"/p"}, "", "/opt/gridvane/bin/", true},
        ParseCase{"portable_with_value_is_ignored", {"/portable:yes"}, "", "", false},
        ParseCase{"language_without_colon_is_ignored", {"/lang"}, "", "", false},
        ParseCase{"plain_arguments_are_ignored", {"lang:de", "puzzle.sud"}, "", "", false},
        ParseCase{"unknown_option_is_ignored", {"/x:de", "/q"}, "", "", false},
        ParseCase{"backslashes_separate_folders", {"/ini:sub\\my.ini"}, "", "sub/my.ini", false},
        ParseCase{"ini_then_portable_keeps_the_path", {"/ini:my.ini", "/portable"}, "", "my.ini", true},
        ParseCase{"portable_then_ini_replaces_the_folder", {"/portable", "/ini:my.ini"}, "", "my.ini", true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ParseCommandLine, iniPathPlaceholdersUseTheRealProgramFolder)
{
    // %progpath% is the running executable's folder, not the one passed for
    // /portable.
    const CommandLineChoice choice = parseCommandLine({"/ini:%ProgPath%/x.ini"}, ProgramFolder);
    // Only the ending and the absence of % can be checked, because the real folder depends on
    // where the test program lies.
    EXPECT_TRUE(choice.iniPath.endsWith("/x.ini"));
    EXPECT_FALSE(choice.iniPath.contains('%'));
}

struct LocationCase
{
    const char *name;
    const char *path;
    bool portable;
    const char *expected;
};

class LanguageFileLocationTest : public ::testing::TestWithParam<LocationCase>
{ };

TEST_P(LanguageFileLocationTest, placesTheFile)
{
    const LocationCase &c = GetParam();
    // The second argument is the default file. It supplies the file name for folders and is the
    // whole answer for a bare name without /portable; the last argument is the working folder for
    // relative files.
    EXPECT_EQ(languageFileLocation(QString::fromUtf8(c.path), "/home/u/.config/Hollowmere/gridvane.cfg",
                  c.portable, ProgramFolder, "/home/u/work"),
        QString::fromUtf8(c.expected));
}

// Without /portable only the folder of the given file counts: sub/my.ini gives
// /home/u/work/sub/gridvane.cfg. With it the base name counts too and relative paths start at the
// program folder, which gives /opt/gridvane/bin/sub/my.cfg. Only the last extension is replaced,
// so my.tool.ini becomes my.tool.cfg. A colon makes a path absolute, and a relative folder stays
// relative.
INSTANTIATE_TEST_SUITE_P(Cases, LanguageFileLocationTest,
    ::testing::Values(LocationCase{"folder", "/data/cfg/", false, "/data/cfg/gridvane.cfg"},
        LocationCase{"folder_portable", "/data/cfg/", true, "/data/cfg/gridvane.cfg"},
        LocationCase{
            "program_folder_by_portable", "/opt/gridvane/bin/", true, "/opt/gridvane/bin/gridvane.cfg"},
        LocationCase{"relative_folder", "cfg/", false, "cfg/gridvane.cfg"},
        LocationCase{"absolute_file", "/data/my.ini", false, "/data/gridvane.cfg"},
        LocationCase{"absolute_file_portable", "/data/my.ini", true, "/data/my.cfg"},
        LocationCase{"file_in_root", "/my.ini", true, "/my.cfg"},
        LocationCase{"colon_makes_it_absolute", "c:x/my.ini", false, "c:x/gridvane.cfg"},
        LocationCase{"colon_makes_it_absolute_portable", "c:x/my.ini", true, "c:x/my.cfg"},
        LocationCase{"relative_file", "sub/my.ini", false, "/home/u/work/sub/gridvane.cfg"},
        LocationCase{"relative_file_upwards", "../other/my.ini", false, "/home/u/other/gridvane.cfg"},
        LocationCase{"relative_file_portable", "sub/my.ini", true, "/opt/gridvane/bin/sub/my.cfg"},
        LocationCase{"bare_name", "my.ini", false, "/home/u/.config/Hollowmere/gridvane.cfg"},
        LocationCase{"bare_name_portable", "my.ini", true, "/opt/gridvane/bin/my.cfg"},
        LocationCase{"bare_name_without_extension_portable", "my", true, "/opt/gridvane/bin/my.cfg"},
        LocationCase{"dotted_name_portable", "my.tool.ini", true, "/opt/gridvane/bin/my.tool.cfg"}),
    [](const auto &info) { return std::string(info.param.name); });

// A null pointer leaves the variable unset, while "" sets it to an empty value; the cases need
// both.
struct UiLanguageCase
{
    const char *name;
    const char *language;
    const char *lcAll;
    const char *lcMessages;
    const char *lang;
    const char *expected;
};

class UiLanguageCodeTest : public ::testing::TestWithParam<UiLanguageCase>
{ };

void setOrUnset(const char *variable, const char *value)
{
    if (value == nullptr)
        qunsetenv(variable);
    else
        qputenv(variable, value);
}

TEST_P(UiLanguageCodeTest, takesTheFirstVariableThatIsSet)
{
    const UiLanguageCase &c = GetParam();
    // The environment belongs to the whole process, so the values are saved before the first
    // change and put back for the tests that run later.
    const QByteArray saved[]
        = {qgetenv("LANGUAGE"), qgetenv("LC_ALL"), qgetenv("LC_MESSAGES"), qgetenv("LANG")};
    setOrUnset("LANGUAGE", c.language);
    setOrUnset("LC_ALL", c.lcAll);
    setOrUnset("LC_MESSAGES", c.lcMessages);
    setOrUnset("LANG", c.lang);
    const QString code = UiLanguageCode();
    // The result is already held in code, so the environment can be restored before the
    // comparison.
    qputenv("LANGUAGE", saved[0]);
    qputenv("LC_ALL", saved[1]);
    qputenv("LC_MESSAGES", saved[2]);
    qputenv("LANG", saved[3]);
    EXPECT_EQ(code, QString::fromUtf8(c.expected));
}

// LANGUAGE, LC_ALL and LC_MESSAGES each win over LANG, and an empty LANGUAGE is passed over. Of a
// list such as fr:de the first entry counts. A variable that is set decides even when it yields
// nothing: LC_ALL=C gives an empty code although LANG says de_DE.
INSTANTIATE_TEST_SUITE_P(Cases, UiLanguageCodeTest,
    ::testing::Values(UiLanguageCase{"nothing_set", nullptr, nullptr, nullptr, nullptr, ""},
        UiLanguageCase{"lang_only", nullptr, nullptr, nullptr, "de_DE.UTF-8", "de"},
        UiLanguageCase{"language_list_first_entry", "fr:de", nullptr, nullptr, "de_DE.UTF-8", "fr"},
        UiLanguageCase{"empty_language_is_unset", "", nullptr, nullptr, "sv_SE", "sv"},
        UiLanguageCase{"lc_all_before_lang", nullptr, "nl_NL@euro", nullptr, "de_DE", "nl"},
        UiLanguageCase{"lc_messages_before_lang", nullptr, nullptr, "pl_PL.UTF-8", "de_DE", "pl"},
        UiLanguageCase{"upper_case", nullptr, nullptr, nullptr, "DE_DE", "de"},
        UiLanguageCase{"not_in_table", nullptr, nullptr, nullptr, "ja_JP.UTF-8", ""},
        UiLanguageCase{"c_locale", nullptr, "C", nullptr, "de_DE", ""},
        UiLanguageCase{"three_letters", nullptr, nullptr, nullptr, "fil_PH", ""}),
    [](const auto &info) { return std::string(info.param.name); });

// The ids 13 and 17 lie between known ones and still give an empty code, so the table has gaps and
// a check of the range could not replace the lookup.
TEST(LanguageIdToCode, knowsTheTableOnly)
{
    EXPECT_EQ(LanguageIdToCode(7), "de");
    EXPECT_EQ(LanguageIdToCode(9), "en");
    EXPECT_EQ(LanguageIdToCode(39), "lt");
    EXPECT_EQ(LanguageIdToCode(2), "bg");
    EXPECT_EQ(LanguageIdToCode(13), "");
    EXPECT_EQ(LanguageIdToCode(17), "");
    EXPECT_EQ(LanguageIdToCode(0), "");
    EXPECT_EQ(LanguageIdToCode(1023), "");
}

} // namespace
