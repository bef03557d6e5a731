/*
 * Checks translation from the start of the program to a stored switch of language. The first tests
 * run the separate program language_probe, because its environment can be set afresh for each
 * start. LibraryChainTest compiles small catalogs and checks the order in which the domains are
 * asked. LanguageFileTest calls InitTranslation in a temporary home and checks which source
 * decides the language and what ChangeLanguage writes. Both fixtures change state of the whole
 * process and reset parts of it in TearDown.
 */
#include "i18n/Translate.h"
#include "language/Catalogs.h"
#include "language/LangUtils.h"
#include "settings/Folders.h"
#include "support/QtPrinters.h"
#include "support/TempHome.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <libintl.h>
#include <sys/stat.h>

namespace {

// The probe is expected in the same folder as the test program.
QString probe()
{
    return ProgramFolder() + QStringLiteral("language_probe");
}

QStringList runProbe(const QStringList &arguments, const QStringList &environment = {})
{
    QProcess process;
    // env -i starts from an empty environment, so the locale variables of whoever runs the tests
    // do not reach the probe. The assignments must stand before the program's path; after it they
    // would be its arguments.
    process.start(QStringLiteral("env"), QStringList{"-i"} + environment + QStringList{probe()} + arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// Both texts begin with the bar that follows the language code, so a test puts the code in front
// to get a whole line of output. The fields are two program texts, a library text and a Qt text.
const QString English = QStringLiteral("|Load puzzle| Solving cancelled by user|Is a directory|Cancel");
const QString German = QStringLiteral("|Rätsel laden| Lösen abgebrochen|Das ist ein Ordner|Abbrechen");

TEST(LanguageSwitch, switchesDeEnDeWithAnEmptyEnvironment)
{
    // The probe prints its state once after the start and once after each switch to en, de and en,
    // which makes four lines.
    EXPECT_EQ(
        runProbe({"/lang:de"}), QStringList({"de" + German, "en" + English, "de" + German, "en" + English}));
}

TEST(LanguageSwitch, languageCodeFindsItsCatalogsInAnyCase)
{
    // The code is kept as given; only the catalogs are found without regard
    // to case.
    EXPECT_EQ(runProbe({"/lang:DE"}).value(0), "DE" + German);
    EXPECT_EQ(runProbe({"/lang:De"}).value(0), "De" + German);
    EXPECT_EQ(catalogLanguage("DE"), "de");
    // A code for which no catalog is found comes back unchanged.
    EXPECT_EQ(catalogLanguage("xy"), "xy");
}

TEST(LanguageSwitch, localeNotInstalledDoesNotBlockTheSwitch)
{
    // If de_DE.UTF-8 cannot be set, the process stays in the C locale, where gettext gives texts
    // back untranslated. The expected lines are the same as with an empty environment, so the
    // switch may not depend on the user's locale.
    EXPECT_EQ(runProbe({"-l:de"}, {"LANG=de_DE.UTF-8", "LC_ALL=de_DE.UTF-8"}),
        QStringList({"de" + German, "en" + English, "de" + German, "en" + English}));
}

TEST(LanguageSwitch, dateFollowsTheUsersShortDateFormat)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("stamp"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Qt sets file times only on an open file, so this has to come before close().
    ASSERT_TRUE(
        file.setFileTime(QDateTime(QDate(2026, 3, 5), QTime(12, 0)), QFileDevice::FileModificationTime));
    file.close();
    // Day 5 and month 3 differ, so the output shows their order. The format is found through
    // LC_ALL as well as through LANG.
    EXPECT_EQ(runProbe({"--date", file.fileName()}, {"LC_ALL=de_DE.UTF-8"}), QStringList{"05.03.26"});
    EXPECT_EQ(runProbe({"--date", file.fileName()}, {"LANG=en_US.UTF-8"}), QStringList{"3/5/26"});
}

// Catalogs written for the test, to tell the domains of the chain apart.
class LibraryChainTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Alpha and Beta stand in two catalogs each with different texts, so a result tells which
        // domain it came from. Same is "translated" to itself in default, which must count as no
        // translation.
        writeCatalog("default", {{"Alpha", "alpha-default"}, {"Same", "Same"}});
        writeCatalog("gridvane-qt", {{"Alpha", "alpha-qt"}, {"Beta", "beta-qt"}, {"Same", "same-qt"}});
        writeCatalog("units", {{"Beta", "beta-units"}, {"Gamma", "gamma-units"}});
        prepareMessageLocale();
        for (const char *domain : {"default", "gridvane-qt", "units"}) {
            bindtextdomain(domain, QFile::encodeName(m_dir.path()).constData());
            // Makes gettext return UTF-8 whatever character set the locale has.
            bind_textdomain_codeset(domain, "UTF-8");
        }
        addLibraryDomain("gridvane-qt");
        addLibraryDomain("units");
        setCatalogLanguage("xx");
    }
    void TearDown() override
    {
        // Bindings and language outlive the fixture, but its temporary folder does not, so the
        // domains are bound anew here.
        for (const char *domain : {"default", "gridvane-qt", "units"})
            bindTextDomain(domain);
        setCatalogLanguage("en");
    }

    // Writes a .po file and has msgfmt compile it to xx/LC_MESSAGES/<domain>.mo, the path below
    // the bound folder where gettext looks for language xx. Ids and texts go in unescaped, so they
    // must hold no quotes or backslashes.
    void writeCatalog(const char *domain, const std::vector<std::pair<const char *, const char *>> &entries)
    {
        QDir().mkpath(m_dir.filePath("xx/LC_MESSAGES"));
        const QString po = m_dir.filePath(QString("%1.po").arg(domain));
        QFile file(po);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The entry with the empty id is the catalog's header; it tells gettext the character set
        // of the texts.
        file.write("msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n");
        for (const auto &[id, text] : entries)
            file.write(QString("msgid \"%1\"\nmsgstr \"%2\"\n").arg(id, text).toUtf8());
        // The text must be on disk before msgfmt, another process, reads it.
        file.close();
        ASSERT_EQ(QProcess::execute(GRIDVANE_MSGFMT,
                      {"-o", m_dir.filePath(QString("xx/LC_MESSAGES/%1.mo").arg(domain)), po}),
            0);
    }

    QTemporaryDir m_dir;
};

TEST_F(LibraryChainTest, firstDomainWithADifferentTextWins)
{
    EXPECT_EQ(libraryText("Alpha"), "alpha-default");
    EXPECT_EQ(libraryText("Beta"), "beta-qt");
    EXPECT_EQ(libraryText("Gamma"), "gamma-units");
    // default gives back the id itself, so the search goes on and gridvane-qt answers.
    EXPECT_EQ(libraryText("Same"), "same-qt");
    EXPECT_EQ(libraryText("Nowhere"), "Nowhere");
    // For gettext the empty id names the header entry, so an empty text has to come back empty and
    // not as "Content-Type: ...".
    EXPECT_EQ(libraryText(""), "");
    // translate asks the default domain only; Beta exists just in the two library domains.
    EXPECT_EQ(translate("Beta"), "Beta");
    EXPECT_EQ(translate(QString("Alpha")), "alpha-default");
    EXPECT_EQ(libraryDomains(), QStringList({"default", "gridvane-qt", "units"}));
}

TEST_F(LibraryChainTest, domainsAreAddedOnce)
{
    // SetUp has added units already, and default heads the list from the start; adding them again
    // must neither repeat nor move them.
    addLibraryDomain("units");
    addLibraryDomain("default");
    EXPECT_EQ(libraryDomains(), QStringList({"default", "gridvane-qt", "units"}));
}

// The language file and the start-up precedence.
class LanguageFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With these unset a test sees no system language unless it sets one itself.
        for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
            qunsetenv(name);
        QDir().mkpath(vendorFolder());
    }
    void TearDown() override { setVendorFolder(QString()); }

    QString vendorFolder() const { return m_home.path() + "/config/Hollowmere"; }
    // The name used when InitTranslation gets an empty file name, as init() passes it.
    QString defaultFile() const { return vendorFolder() + "/language_tests.cfg"; }

    // May be called again within a test to stand for another start of the program.
    static void init(const QStringList &arguments)
    {
        InitTranslation("Hollowmere", QString(), {"gridvane-qt", "units"}, arguments);
    }

    static void write(const QString &name, const QByteArray &bytes)
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The marker keeps a file that cannot be opened apart from an empty one.
    static QByteArray read(const QString &name)
    {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    TempHome m_home;
};

TEST_F(LanguageFileTest, firstStartTakesTheSystemLanguageAndStoresASwitch)
{
    qputenv("LANG", "sv_SE.UTF-8");
    init({});
    EXPECT_EQ(LanguageFile(), defaultFile());
    EXPECT_EQ(VendorFolder(), "Hollowmere");
    EXPECT_TRUE(SaveLanguageChoice());
    EXPECT_EQ(CurrentLanguage(), "sv");
    QString error;
    // The code is cut to two letters, not looked up by name: german becomes ge, and that is also
    // what the file gets.
    ASSERT_TRUE(ChangeLanguage("german", error)) << error.toStdString();
    EXPECT_EQ(CurrentLanguage(), "ge");
    EXPECT_EQ(read(defaultFile()), QByteArray("[Language]\r\nLangID=ge\r\n\r\n"));
}

TEST_F(LanguageFileTest, unlistedSystemLanguageLeavesTheChoiceEmpty)
{
    qputenv("LANG", "ja_JP.UTF-8");
    init({});
    EXPECT_EQ(CurrentLanguage(), "");
}

TEST_F(LanguageFileTest, storedChoiceWinsOverTheSystemLanguage)
{
    qputenv("LANG", "fr_FR.UTF-8");
    // Section and key are found in any case, and the stored value is cut to two letters, so
    // deutsch gives de.
    write(defaultFile(), "[language]\nlangid=deutsch\n");
    init({});
    EXPECT_EQ(CurrentLanguage(), "de");
}

TEST_F(LanguageFileTest, commandLineWinsAndASwitchLeavesTheFileAlone)
{
    write(defaultFile(), "[Language]\nLangID=fr\n");
    init({"/lang:de"});
    EXPECT_EQ(CurrentLanguage(), "de");
    // A language from the command line holds for this run only: switches still work but are not
    // stored, and the next start without the option reads fr again.
    EXPECT_FALSE(SaveLanguageChoice());
    QString error;
    ASSERT_TRUE(ChangeLanguage("en", error));
    EXPECT_EQ(CurrentLanguage(), "en");
    EXPECT_EQ(read(defaultFile()), QByteArray("[Language]\nLangID=fr\n"));
    init({});
    EXPECT_EQ(CurrentLanguage(), "fr");
}

TEST_F(LanguageFileTest, emptyLanguageOptionReadsTheFileAndStoresSwitches)
{
    write(defaultFile(), "; mine\n[Other]\nKeep=1\n[Language]\nLangID=fr\n");
    init({"/lang:"});
    EXPECT_EQ(CurrentLanguage(), "fr");
    EXPECT_TRUE(SaveLanguageChoice());
    QString error;
    ASSERT_TRUE(ChangeLanguage("de", error));
    // Storing rewrites the file with CRLF and a blank line after each section. Other sections are
    // kept, while the comment line is not.
    EXPECT_EQ(read(defaultFile()), QByteArray("[Other]\r\nKeep=1\r\n\r\n[Language]\r\nLangID=de\r\n\r\n"));
}

TEST_F(LanguageFileTest, portablePutsTheFileBesideTheExecutable)
{
    init({"/portable"});
    EXPECT_EQ(LanguageFile(), ProgramFolder() + "language_tests.cfg");
    init({"/portable", "/ini:%apppath%/elsewhere.ini"});
    // The placeholder gives an absolute path, so the program folder plays no part; /portable still
    // makes the file take its own base name, elsewhere, with the extension .cfg.
    EXPECT_EQ(LanguageFile(), m_home.path() + "/config/elsewhere.cfg");
}

TEST_F(LanguageFileTest, iniPathWithPlaceholderInCapitals)
{
    init({"/ini:%PERSPATH%/cfg/"});
    EXPECT_EQ(LanguageFile(), m_home.path() + "/Documents/cfg/language_tests.cfg");
    // Backslashes become slashes, so the one at the end marks a folder here as well.
    init({"/ini:%PersPath%\\cfg\\"});
    EXPECT_EQ(LanguageFile(), m_home.path() + "/Documents/cfg/language_tests.cfg");
    init({"/portable", "/ini:sub\\my.ini"});
    EXPECT_EQ(LanguageFile(), ProgramFolder() + "sub/my.cfg");
    // A bare name without /portable has no folder to offer, so the default file is used.
    init({"/ini:my.ini"});
    EXPECT_EQ(LanguageFile(), defaultFile());
}

TEST_F(LanguageFileTest, absoluteVendorFolderIsTheLanguageFolder)
{
    InitTranslation(m_home.path() + "/lang", "choice.cfg", {}, {});
    EXPECT_EQ(LanguageFile(), m_home.path() + "/lang/choice.cfg");
    EXPECT_EQ(VendorFolder(), "");
}

TEST_F(LanguageFileTest, fifoAsLanguageFileIsNeitherWaitedForNorReplaced)
{
    qputenv("LANG", "fr_FR.UTF-8");
    ASSERT_EQ(mkfifo(QFile::encodeName(defaultFile()).constData(), 0600), 0);
    // Opening it would wait for a writer before the window could appear.
    init({});
    EXPECT_EQ(CurrentLanguage(), "fr");
    QString error;
    // A switch that cannot be stored fails as a whole: the language stays fr, and the check after
    // it shows that no regular file has taken the place of the FIFO.
    EXPECT_FALSE(ChangeLanguage("de", error));
    EXPECT_EQ(error, "Cannot open file \"" + defaultFile() + "\". Not a regular file");
    EXPECT_EQ(CurrentLanguage(), "fr");
    EXPECT_FALSE(QFileInfo(defaultFile()).isFile());
}

TEST_F(LanguageFileTest, failedWriteKeepsThePreviousLanguage)
{
    QDir(vendorFolder()).removeRecursively();
    // The empty /lang: leaves storing on, so the switch has to write. The slash at the end makes
    // the path a folder, hence the default file name in the error.
    init({"/lang:", "/ini:" + m_home.path() + "/missing/folder/"});
    const QString before = CurrentLanguage();
    QString error;
    EXPECT_FALSE(ChangeLanguage("de", error));
    EXPECT_EQ(error,
        "Cannot create file \"" + m_home.path()
            + "/missing/folder/language_tests.cfg\". No such file or directory");
    // The language must stay as it was when the file cannot be created, so that the running
    // program and the stored choice do not drift apart.
    EXPECT_EQ(CurrentLanguage(), before);
}

} // namespace
