/*
 * Checks where settings and documents are looked for, by steering the environment and the folders
 * below a temporary home and comparing the returned paths. The vendor folder name is set before
 * each fixture test, and GetUserFolders combines it with the configuration folder, creating the
 * result if need be. Slashes matter throughout: UserPath ends in one, the platform folders do not.
 */
#include "settings/Folders.h"
#include "support/QtPrinters.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class FoldersTest : public ::testing::Test
{
protected:
    void SetUp() override { setVendorFolder("Hollowmere"); }
    // The name is set through a free function and would outlive the fixture object, so it is reset
    // for the tests that follow.
    void TearDown() override { setVendorFolder(QString()); }

    TempHome m_home;
};

TEST(ProgramFolder, namesTheRunningExecutable)
{
    EXPECT_TRUE(ProgramFolder().endsWith('/'));
    // Ties the test to the name of its executable: renaming the test program means changing this
    // text.
    EXPECT_EQ(ProgramBaseName(), "settings_tests");
    EXPECT_TRUE(QFileInfo(ProgramFolder() + ProgramBaseName()).isExecutable());
}

TEST_F(FoldersTest, firstStartCreatesTheVendorFolderUnderXdgConfigHome)
{
    const QString expected = m_home.path() + "/config/Hollowmere";
    ASSERT_FALSE(QFileInfo::exists(expected));
    const UserFolders folders = GetUserFolders();
    EXPECT_EQ(folders.AppPath, expected);
    EXPECT_TRUE(QFileInfo(expected).isDir());
    // No documents folder yet: the dialogs start in the home folder.
    EXPECT_EQ(folders.UserPath, m_home.path() + "/");
}

TEST_F(FoldersTest, userPathIsTheDocumentsFolderWithASlash)
{
    ASSERT_TRUE(QDir().mkpath(m_home.path() + "/Documents"));
    EXPECT_EQ(GetUserFolders().UserPath, m_home.path() + "/Documents/");
}

TEST_F(FoldersTest, withoutXdgConfigHomeTheFolderLiesInDotConfig)
{
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(GetUserFolders().AppPath, m_home.path() + "/.config/Hollowmere");
    EXPECT_TRUE(QFileInfo(m_home.path() + "/.config/Hollowmere").isDir());
}

TEST_F(FoldersTest, relativeXdgConfigHomeIsIgnored)
{
    qputenv("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(GetUserFolders().AppPath, m_home.path() + "/.config/Hollowmere");
    // A relative value taken literally would have created a folder below the current directory.
    EXPECT_FALSE(QFileInfo::exists("relative"));
}

TEST_F(FoldersTest, documentsFolderFollowsTheUsersFolderSettings)
{
    ASSERT_TRUE(QDir().mkpath(m_home.path() + "/config"));
    QFile dirs(m_home.path() + "/config/user-dirs.dirs");
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    dirs.close();
    // The folder has to exist: on a first start without a documents folder, UserPath is the home
    // folder instead.
    ASSERT_TRUE(QDir().mkpath(m_home.path() + "/Dokumente"));
    EXPECT_EQ(GetUserFolders().UserPath, m_home.path() + "/Dokumente/");
}

TEST_F(FoldersTest, folderThatCannotBeCreatedFallsBackToTheProgramFolder)
{
    // A file where the vendor folder belongs blocks it for root too.
    ASSERT_TRUE(QDir().mkpath(m_home.path() + "/config"));
    QFile blocker(m_home.path() + "/config/Hollowmere");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The fallback is the program folder with its trailing slash, whereas the usual AppPath has
    // none.
    EXPECT_EQ(GetUserFolders().AppPath, ProgramFolder());
    // Without the request to create, the function just names the path, so it still returns the
    // blocked one.
    EXPECT_EQ(VendorDataFolder("Hollowmere", false), m_home.path() + "/config/Hollowmere");
}

TEST_F(FoldersTest, vendorDataFolderCreatesMissingParentsOnlyWhenAsked)
{
    const QString nested = m_home.path() + "/config/a/b";
    EXPECT_EQ(VendorDataFolder("a/b", false), nested);
    EXPECT_FALSE(QFileInfo::exists(nested));
    EXPECT_EQ(VendorDataFolder("a/b", true), nested);
    EXPECT_TRUE(QFileInfo(nested).isDir());
}

TEST_F(FoldersTest, platformFoldersCarryNoTrailingSlash)
{
    EXPECT_EQ(appDataFolder(), m_home.path() + "/config");
    EXPECT_EQ(localAppDataFolder(), m_home.path() + "/.local/share");
    EXPECT_EQ(profileFolder(), m_home.path());
    EXPECT_EQ(desktopFolder(), m_home.path() + "/Desktop");
    EXPECT_EQ(documentsFolder(), m_home.path() + "/Documents");
}

} // namespace
