/*
 * Checks ExpandPlaceholders against a home folder made fresh for each test, so expected paths are
 * built from that folder and not from the account running the tests. Names between percent signs
 * match in any case and are replaced in two passes, the second also working on text the first
 * inserted. Other environment variables are set or unset right before the call, because the
 * expansion follows their values at that moment.
 */
#include "settings/Placeholders.h"
#include "settings/Folders.h"
#include "support/QtPrinters.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

namespace {

class PlaceholdersTest : public ::testing::Test
{
protected:
    TempHome m_home;
};

TEST_F(PlaceholdersTest, documentsFolderInCapitals)
{
    EXPECT_EQ(ExpandPlaceholders("%PERSPATH%/cfg/"), m_home.path() + "/Documents/cfg/");
}

TEST_F(PlaceholdersTest, everyOccurrenceInAnyCaseIsReplaced)
{
    EXPECT_EQ(ExpandPlaceholders("%Profile%/a:%profile%"), m_home.path() + "/a:" + m_home.path());
}

TEST_F(PlaceholdersTest, firstPassFolders)
{
    EXPECT_EQ(ExpandPlaceholders("%apppath%"), m_home.path() + "/config");
    EXPECT_EQ(ExpandPlaceholders("%desktop%"), m_home.path() + "/Desktop");
    // ProgramFolder() already ends with a separator, so the slash after the placeholder must not
    // be doubled.
    EXPECT_EQ(ExpandPlaceholders("%progpath%/x"), ProgramFolder() + "x");
    // The brackets show that a known name can expand to nothing, unlike an unknown one, which
    // stays.
    EXPECT_EQ(ExpandPlaceholders("[%favorites%]"), "[]");
    EXPECT_EQ(ExpandPlaceholders("%progfiles%"), "/opt");
    EXPECT_EQ(ExpandPlaceholders("%user%-%computer%"), "-");
}

TEST_F(PlaceholdersTest, userAndComputerNames)
{
    qputenv("USER", "jutta");
    EXPECT_EQ(ExpandPlaceholders("/home/%USERNAME%/"), "/home/jutta/");
    EXPECT_EQ(ExpandPlaceholders("%computername%"), computerName());
}

TEST_F(PlaceholdersTest, secondPassFoldersAndEnvironment)
{
    qputenv("XDG_DATA_HOME", (m_home.path() + "/data").toLocal8Bit());
    EXPECT_EQ(ExpandPlaceholders("%LocalAppData%"), m_home.path() + "/data");
    EXPECT_EQ(ExpandPlaceholders("%appdata%"), m_home.path() + "/config");
    EXPECT_EQ(ExpandPlaceholders("%userprofile%"), m_home.path());
    // Unset first, so that the fallback to /etc is tested whatever the machine defines.
    qunsetenv("ALLUSERSPROFILE");
    EXPECT_EQ(ExpandPlaceholders("%programdata%|%allusersprofile%"), "/etc|/etc");
    qputenv("ALLUSERSPROFILE", "/srv/shared");
    EXPECT_EQ(ExpandPlaceholders("%programdata%"), "/srv/shared");
    qunsetenv("ALLUSERSPROFILE");
    qunsetenv("ProgramW6432");
    EXPECT_EQ(ExpandPlaceholders("%programfiles%|%programfiles(x86)%"), "/opt|/opt");
    qputenv("ProgramW6432", "/usr/local");
    EXPECT_EQ(ExpandPlaceholders("%ProgramFiles%"), "/usr/local");
    qunsetenv("ProgramW6432");
    EXPECT_EQ(ExpandPlaceholders("%commonprogramfiles%"), "/usr/share");
}

TEST_F(PlaceholdersTest, secondPassSeesWhatTheFirstPassProduced)
{
    // The first pass turns %username% into %appdata%, and the second turns that into the config
    // folder.
    qputenv("USER", "%appdata%");
    EXPECT_EQ(ExpandPlaceholders("%username%"), m_home.path() + "/config");
}

TEST_F(PlaceholdersTest, unknownPlaceholdersAndPlainTextStay)
{
    EXPECT_EQ(ExpandPlaceholders("%nothing%/a%b/%"), "%nothing%/a%b/%");
    EXPECT_EQ(ExpandPlaceholders("my.ini"), "my.ini");
}

} // namespace
