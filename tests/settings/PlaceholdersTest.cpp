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

TEST_F(PlaceholdersTest, documents_folder_in_capitals)
{
    EXPECT_EQ(ExpandPlaceholders("%PERSPATH%/cfg/"), m_home.path() + "/Documents/cfg/");
}

TEST_F(PlaceholdersTest, every_occurrence_in_any_case_is_replaced)
{
    EXPECT_EQ(ExpandPlaceholders("%Profile%/a:%profile%"), m_home.path() + "/a:" + m_home.path());
}

TEST_F(PlaceholdersTest, first_pass_folders)
{
    EXPECT_EQ(ExpandPlaceholders("%apppath%"), m_home.path() + "/config");
    EXPECT_EQ(ExpandPlaceholders("%desktop%"), m_home.path() + "/Desktop");
    EXPECT_EQ(ExpandPlaceholders("%progpath%/x"), ProgramFolder() + "x");
    EXPECT_EQ(ExpandPlaceholders("[%favorites%]"), "[]");
    EXPECT_EQ(ExpandPlaceholders("%progfiles%"), "/opt");
    EXPECT_EQ(ExpandPlaceholders("%user%-%computer%"), "-");
}

TEST_F(PlaceholdersTest, user_and_computer_names)
{
    qputenv("USER", "jutta");
    EXPECT_EQ(ExpandPlaceholders("/home/%USERNAME%/"), "/home/jutta/");
    EXPECT_EQ(ExpandPlaceholders("%computername%"), ComputerName());
}

TEST_F(PlaceholdersTest, second_pass_folders_and_environment)
{
    qputenv("XDG_DATA_HOME", (m_home.path() + "/data").toLocal8Bit());
    EXPECT_EQ(ExpandPlaceholders("%LocalAppData%"), m_home.path() + "/data");
    EXPECT_EQ(ExpandPlaceholders("%appdata%"), m_home.path() + "/config");
    EXPECT_EQ(ExpandPlaceholders("%userprofile%"), m_home.path());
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

TEST_F(PlaceholdersTest, second_pass_sees_what_the_first_pass_produced)
{
    qputenv("USER", "%appdata%");
    EXPECT_EQ(ExpandPlaceholders("%username%"), m_home.path() + "/config");
}

TEST_F(PlaceholdersTest, unknown_placeholders_and_plain_text_stay)
{
    EXPECT_EQ(ExpandPlaceholders("%nothing%/a%b/%"), "%nothing%/a%b/%");
    EXPECT_EQ(ExpandPlaceholders("my.ini"), "my.ini");
}

} // namespace
