/*
 * Checks the reading and rewriting of INI files, mostly with real files in a temporary folder.
 * load parses a file into memory, the read and write calls work on that copy and find sections and
 * keys without regard to case, and save writes it back in a canonical form: CRLF line ends and an
 * empty line after each section, in the encoding that was found. The tests compare exact bytes,
 * because the rewrite must keep what the user had. Others provoke failures of load and save and
 * check the error text, and the last two use fromBytes and toBytes without touching the disk.
 */
#include "settings/IniFile.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// GoogleTest builds a new fixture object for each test, so every test starts with an empty folder
// of its own, which goes away with the object.
class IniFileTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Replaces the content if the file exists. The file is closed when the function returns, so
    // the caller finds all bytes on disk. ASSERT_TRUE does not compile in a function that returns
    // a value, hence EXPECT_TRUE.
    QString writeFixture(const QByteArray &bytes, const QString &name = QStringLiteral("test.ini")) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path(name);
    }

    static QByteArray readAll(const QString &fileName)
    {
        // Opened without QIODevice::Text, so that CRLF arrives as it stands in the file.
        QFile file(fileName);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    QTemporaryDir m_dir;
};

// Comments, empty lines and anything before the first header are dropped, and the blanks around
// names, keys and values go. A line without "=" stays in its section, and the first "=" ends the
// key, so "Key=a=b" has the value "a=b".
TEST_F(IniFileTest, handWrittenFileIsRewrittenInCanonicalForm)
{
    const QString name = writeFixture("; settings of the user\n"
                                      "stray=before any section\n"
                                      "\n"
                                      "  [ Config ]  \n"
                                      "  Left = 12  \n"
                                      "; a comment inside\n"
                                      "\tTop=34\n"
                                      "  loose line  \n"
                                      "\n"
                                      "[Mine]\n"
                                      "Key=a=b\n");
    IniFile ini(name);
    ASSERT_TRUE(ini.load());
    EXPECT_EQ(ini.readInteger("config", "LEFT", 0), 12);
    EXPECT_EQ(ini.readString("mine", "key", "x"), "a=b");
    EXPECT_FALSE(ini.sectionExists(""));
    ASSERT_TRUE(ini.save());
    // Names keep the spelling of the file, although they were looked up as "config" and "LEFT".
    EXPECT_EQ(readAll(name),
        QByteArray("[Config]\r\nLeft=12\r\nTop=34\r\nloose line\r\n\r\n"
                   "[Mine]\r\nKey=a=b\r\n\r\n"));
}

TEST_F(IniFileTest, newKeysGoToTheEndOfTheirSectionAndNewSectionsToTheEnd)
{
    const QString name = writeFixture("[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
    IniFile ini(name);
    ASSERT_TRUE(ini.load());
    ini.writeString("a", "z", "3");
    // "X" finds the existing "x", which keeps its place and its spelling; only the value changes.
    ini.writeString("A", "X", "changed");
    ini.writeInteger("C", "n", -5);
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(
        readAll(name), QByteArray("[A]\r\nx=changed\r\nz=3\r\n\r\n[B]\r\ny=2\r\n\r\n[C]\r\nn=-5\r\n\r\n"));
}

// Lookup stops at the first entry that matches without regard to case. The second one is out of
// reach for reading but is still written back.
TEST_F(IniFileTest, duplicateKeysReadAndChangeTheFirstAndBothSurvive)
{
    const QString name = writeFixture("[S]\nk=first\nK=second\n");
    IniFile ini(name);
    ASSERT_TRUE(ini.load());
    EXPECT_EQ(ini.readString("S", "k", ""), "first");
    ini.writeString("S", "k", "new");
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readAll(name), QByteArray("[S]\r\nk=new\r\nK=second\r\n\r\n"));
}

// The entries under [s] move up behind those of [S], ahead of [T], and the first header's spelling
// stays.
TEST_F(IniFileTest, repeatedSectionHeaderContinuesTheFirstSection)
{
    const QString name = writeFixture("[S]\na=1\n[T]\nb=2\n[s]\nc=3\n");
    IniFile ini(name);
    ASSERT_TRUE(ini.load());
    EXPECT_EQ(ini.readString("S", "c", ""), "3");
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readAll(name), QByteArray("[S]\r\na=1\r\nc=3\r\n\r\n[T]\r\nb=2\r\n\r\n"));
}

TEST_F(IniFileTest, absentEntryGivesDefaultAndEmptyValueGivesEmptyText)
{
    IniFile ini(writeFixture("[Config]\nPath=\n"));
    ASSERT_TRUE(ini.load());
    // An entry with an empty value is present, so the default must not replace it. QString
    // compares null and empty text as equal, so the next line checks isNull separately.
    EXPECT_EQ(ini.readString("Config", "Path", "/home/docs/"), QString(""));
    EXPECT_FALSE(ini.readString("Config", "Path", "/home/docs/").isNull());
    EXPECT_EQ(ini.readString("Config", "Printer", "none"), "none");
    EXPECT_EQ(ini.readString("Other", "Path", "none"), "none");
    EXPECT_TRUE(ini.sectionExists("CONFIG"));
    EXPECT_FALSE(ini.sectionExists("Other"));
}

TEST_F(IniFileTest, eraseSectionRemovesEveryEntry)
{
    const QString name = writeFixture("[History]\nFile0=a\n[Config]\nLeft=1\n");
    IniFile ini(name);
    ASSERT_TRUE(ini.load());
    ini.eraseSection("history");
    EXPECT_FALSE(ini.sectionExists("History"));
    EXPECT_EQ(ini.readString("History", "File0", "gone"), "gone");
    // An erased section that is written again is a new one: it goes behind [Config], and the old
    // File0=a does not return.
    ini.writeString("History", "File0", "b");
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readAll(name), QByteArray("[Config]\r\nLeft=1\r\n\r\n[History]\r\nFile0=b\r\n\r\n"));
}

struct IntegerCase
{
    const char *name;
    const char *value;
    int expected;
};

class IniIntegerTest : public ::testing::TestWithParam<IntegerCase>
{ };

TEST_P(IniIntegerTest, parsesValue)
{
    // 280 is the default handed in, so a case that expects 280 is one whose text must be refused.
    EXPECT_EQ(parseIniInteger(QString::fromLatin1(GetParam().value), 280), GetParam().expected);
}

// Hex values are 32-bit patterns of at most eight digits, so 0xFFFFFFFF is -1 and 0x100000000 is
// refused, as is the decimal 2147483648. A sign, a blank or a second prefix after 0x must be
// refused explicitly, since conversions in the manner of strtoul accept them there.
INSTANTIATE_TEST_SUITE_P(Cases, IniIntegerTest,
    ::testing::Values(IntegerCase{"decimal", "108", 108}, IntegerCase{"negative", "-40", -40},
        IntegerCase{"plus_sign", "+7", 7}, IntegerCase{"hex_lower", "0x20", 32},
        IntegerCase{"hex_upper_prefix", "0X1f", 31}, IntegerCase{"hex_bit_pattern", "0xFFFFFFFF", -1},
        IntegerCase{"hex_too_long", "0x100000000", 280}, IntegerCase{"bare_prefix", "0x", 280},
        IntegerCase{"hex_junk", "0xZZ", 280}, IntegerCase{"hex_signed", "0x-1", 280},
        IntegerCase{"hex_blank", "0x 20", 280}, IntegerCase{"hex_second_prefix", "0x0x20", 280},
        IntegerCase{"inner_blank", "2 0", 280}, IntegerCase{"two_signs", "+-5", 280},
        IntegerCase{"sign_alone", "-", 280}, IntegerCase{"letters", "abc", 280},
        IntegerCase{"empty", "", 280}, IntegerCase{"trailing_junk", "12px", 280},
        IntegerCase{"decimal_overflow", "2147483648", 280}, IntegerCase{"int_max", "2147483647", 2147483647}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(IniFileTest, integerReadThroughTheFileAndWrittenInDecimal)
{
    const QString name = writeFixture("[Config]\nLeft=0x20\nTop=abc\n");
    IniFile ini(name);
    ASSERT_TRUE(ini.load());
    EXPECT_EQ(ini.readInteger("Config", "Left", 280), 32);
    // Text that is no number gives the default of the call, and the entry itself survives the save
    // below unchanged.
    EXPECT_EQ(ini.readInteger("Config", "Top", 108), 108);
    EXPECT_EQ(ini.readInteger("Config", "Missing", 5), 5);
    // The notation is not kept: 0x20 comes back as 32.
    ini.writeInteger("Config", "Left", 0x20);
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readAll(name), QByteArray("[Config]\r\nLeft=32\r\nTop=abc\r\n\r\n"));
}

struct EncodingCase
{
    const char *name;
    QByteArray input;
    // The input after a load and a save without changes: same encoding and byte order mark,
    // canonical line ends. In little-endian UTF-16, 0a00 turns into 0d000a00, and one more such
    // pair forms the empty line after the section.
    QByteArray output;
    IniFile::Encoding encoding;
};

class IniEncodingTest : public ::testing::TestWithParam<EncodingCase>
{ };

TEST_P(IniEncodingTest, keepsTheEncodingOfTheFile)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("enc.ini");
    {
        // The inner block closes the file, which flushes its bytes to disk before the IniFile
        // reads them.
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(GetParam().input);
    }
    IniFile ini(name);
    ASSERT_TRUE(ini.load());
    EXPECT_EQ(ini.textEncoding(), GetParam().encoding);
    EXPECT_EQ(ini.readString("Grüße", "Wert", ""), QString::fromUtf8("Ä€"));
    ASSERT_TRUE(ini.save());
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compared as hex, so that a failure shows marks and line ends that would not be visible as
    // text.
    EXPECT_EQ(file.readAll().toHex(' '), GetParam().output.toHex(' '));
}

// "[Grüße]\nWert=Ä€\n" in each encoding, and what the rewrite gives.
INSTANTIATE_TEST_SUITE_P(Cases, IniEncodingTest,
    ::testing::Values(EncodingCase{"utf8_without_mark",
                          QByteArray("[Gr\xC3\xBC\xC3\x9F"
                                     "e]\nWert=\xC3\x84\xE2\x82\xAC\n"),
                          QByteArray("[Gr\xC3\xBC\xC3\x9F"
                                     "e]\r\nWert=\xC3\x84\xE2\x82\xAC\r\n\r\n"),
                          IniFile::Encoding::Utf8},
        EncodingCase{"utf8_with_mark",
            QByteArray("\xEF\xBB\xBF[Gr\xC3\xBC\xC3\x9F"
                       "e]\nWert=\xC3\x84\xE2\x82\xAC\n"),
            QByteArray("\xEF\xBB\xBF[Gr\xC3\xBC\xC3\x9F"
                       "e]\r\nWert=\xC3\x84\xE2\x82\xAC\r\n\r\n"),
            IniFile::Encoding::Utf8Bom},
        EncodingCase{"utf16_little_endian",
            QByteArray::fromHex("fffe5b0047007200fc00df0065005d000a0057006500720074003d00c400ac200a00"),
            QByteArray::fromHex("fffe5b0047007200fc00df0065005d000d000a0057006500720074003d00c400ac20"
                                "0d000a000d000a00"),
            IniFile::Encoding::Utf16LE},
        EncodingCase{"utf16_big_endian",
            QByteArray::fromHex("feff005b0047007200fc00df0065005d000a0057006500720074003d00c420ac000a"),
            QByteArray::fromHex("feff005b0047007200fc00df0065005d000d000a0057006500720074003d00c420ac"
                                "000d000a000d000a"),
            IniFile::Encoding::Utf16BE}),
    [](const auto &info) { return std::string(info.param.name); });

// A missing file is no error but an empty one, as on a first start. The new file is UTF-8 without
// a mark: the letter ö takes the two bytes C3 B6.
TEST_F(IniFileTest, missingFileLoadsEmptyAndIsCreatedAsUtf8OnSave)
{
    const QString name = path("new.ini");
    IniFile ini(name);
    ASSERT_TRUE(ini.load());
    EXPECT_FALSE(ini.sectionExists("Config"));
    ini.writeString("Config", "Path", QString::fromUtf8("/home/jörg/"));
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readAll(name), QByteArray("[Config]\r\nPath=/home/j\xC3\xB6rg/\r\n\r\n"));
}

TEST_F(IniFileTest, reloadReplacesTheMemoryCopy)
{
    const QString name = writeFixture("[Config]\nLeft=1\n");
    IniFile ini(name);
    ASSERT_TRUE(ini.load());
    // This change is not saved. Loading again must discard it instead of merging the file into
    // memory.
    ini.writeString("Other", "k", "v");
    writeFixture("[Config]\nLeft=2\n");
    ASSERT_TRUE(ini.load());
    EXPECT_EQ(ini.readInteger("Config", "Left", 0), 2);
    EXPECT_FALSE(ini.sectionExists("Other"));
}

TEST_F(IniFileTest, lineBreaksInValuesDoNotSplitTheEntry)
{
    const QString name = path("breaks.ini");
    IniFile ini(name);
    // Each line break character becomes a space, so the \r\n leaves two. Written as it is, the
    // value would continue on lines of its own, and "[Config]" would be read back as a header. The
    // file was never loaded here; writing and saving work without it.
    ini.writeString("History", "File0", "/tmp/a\n[Config]\r\nLeft=9");
    ASSERT_TRUE(ini.save());
    IniFile again(name);
    ASSERT_TRUE(again.load());
    EXPECT_EQ(again.readString("History", "File0", ""), "/tmp/a [Config]  Left=9");
    EXPECT_FALSE(again.sectionExists("Config"));
}

// Putting a new file in place of the name itself would turn the link into a regular file and leave
// real.ini with the old value. The save has to follow the link first.
TEST_F(IniFileTest, saveThroughALinkReplacesTheLinkedFile)
{
    const QString real = writeFixture("[A]\nx=1\n", "real.ini");
    const QString link = path("link.ini");
    ASSERT_TRUE(QFile::link(real, link));
    IniFile ini(link);
    ASSERT_TRUE(ini.load());
    ini.writeString("A", "x", "2");
    ASSERT_TRUE(ini.save());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readAll(real), QByteArray("[A]\r\nx=2\r\n\r\n"));
}

// The error text is made of the action, the name as it was given and the system's reason.
TEST_F(IniFileTest, folderInPlaceOfTheFileIsReportedOnLoad)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder.ini"));
    const QString name = path("folder.ini");
    IniFile ini(name);
    EXPECT_FALSE(ini.load());
    EXPECT_EQ(ini.errorString(), QString("Cannot open file \"%1\". Is a directory").arg(name));
}

TEST_F(IniFileTest, unreadableFileIsReportedOnLoad)
{
    // Root passes the permission checks, so the failure that this test needs would not happen.
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads files without read permission";
    const QString name = writeFixture("[A]\nx=1\n");
    ASSERT_TRUE(QFile::setPermissions(name, QFileDevice::WriteOwner));
    IniFile ini(name);
    EXPECT_FALSE(ini.load());
    EXPECT_EQ(ini.errorString(), QString("Cannot open file \"%1\". Permission denied").arg(name));
    // After a failed load the copy in memory is empty.
    EXPECT_FALSE(ini.sectionExists("A"));
}

// The save does not create missing folders; it fails with the reason.
TEST_F(IniFileTest, missingFolderIsReportedOnSaveAndNothingIsWritten)
{
    const QString name = path("no/such/folder/test.ini");
    IniFile ini(name);
    ini.writeString("A", "x", "1");
    EXPECT_FALSE(ini.save());
    EXPECT_EQ(ini.errorString(), QString("Cannot create file \"%1\". No such file or directory").arg(name));
    EXPECT_FALSE(QFile::exists(name));
}

TEST_F(IniFileTest, folderInPlaceOfTheFileIsReportedOnSave)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder.ini"));
    const QString name = path("folder.ini");
    // Without a load before it, the save has to notice the folder by itself.
    IniFile ini(name);
    ini.writeString("A", "x", "1");
    EXPECT_FALSE(ini.save());
    EXPECT_EQ(ini.errorString(), QString("Cannot create file \"%1\". Is a directory").arg(name));
}

// Renaming a new file over this one would need write permission for the folder only and would
// succeed. The save must respect the permissions of the file itself.
TEST_F(IniFileTest, readOnlyFileIsReportedOnSaveAndKept)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes read-only files";
    const QString name = writeFixture("[A]\nx=1\n");
    ASSERT_TRUE(QFile::setPermissions(name, QFileDevice::ReadOwner));
    IniFile ini(name);
    ASSERT_TRUE(ini.load());
    ini.writeString("A", "x", "2");
    EXPECT_FALSE(ini.save());
    EXPECT_EQ(ini.errorString(), QString("Cannot create file \"%1\". Permission denied").arg(name));
    // Still the line ends of the fixture, so the failed save has neither truncated nor rewritten
    // the file.
    EXPECT_EQ(readAll(name), QByteArray("[A]\nx=1\n"));
}

// The reverse of the read-only file: here the file may be written, but nothing can be created
// beside it or renamed over it. The save has to write into the existing file.
TEST_F(IniFileTest, writableFileInAReadOnlyFolderIsSavedInPlace)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("ro"));
    const QString name = writeFixture("[A]\nx=1\n", "ro/test.ini");
    ASSERT_TRUE(QFile::setPermissions(path("ro"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    IniFile ini(name);
    ASSERT_TRUE(ini.load());
    ini.writeString("A", "x", "2");
    EXPECT_TRUE(ini.save()) << ini.errorString().toStdString();
    // A file that does not exist yet cannot be created in this folder, so writing in place is no
    // way out and the save fails.
    IniFile fresh(path("ro/new.ini"));
    fresh.writeString("A", "x", "1");
    EXPECT_FALSE(fresh.save());
    EXPECT_EQ(
        fresh.errorString(), QString("Cannot create file \"%1\". Permission denied").arg(path("ro/new.ini")));
    // Without write permission for the folder, the temporary folder could not be removed with its
    // content.
    QFile::setPermissions(
        path("ro"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(readAll(name), QByteArray("[A]\r\nx=2\r\n\r\n"));
}

// Opening a FIFO for reading normally blocks until a writer appears, so a plain open in load would
// hang the test. Saving must not put a regular file in its place either.
TEST_F(IniFileTest, fifoIsNeitherWaitedForNorReplaced)
{
    const QString name = path("fifo.ini");
    ASSERT_EQ(mkfifo(QFile::encodeName(name).constData(), 0600), 0);
    IniFile ini(name);
    EXPECT_FALSE(ini.load());
    EXPECT_EQ(ini.errorString(), QString("Cannot open file \"%1\". Not a regular file").arg(name));
    ini.writeString("A", "x", "1");
    EXPECT_FALSE(ini.save());
    EXPECT_EQ(ini.errorString(), QString("Cannot create file \"%1\". Not a regular file").arg(name));
    EXPECT_FALSE(QFileInfo(name).isFile());
}

// Settings written by another tool in an 8-bit code page: a path with
// Latin-1 letters, a recent file with a Windows-1252 quotation mark.
const QByteArray Windows1252Settings = "[Config]\r\n"
                                       "Path=/home/j\xf6rg/R\xe4tsel/\r\n"
                                       "Printer=\r\n"
                                       "\r\n"
                                       "[History]\r\n"
                                       "File0=/home/j\xf6rg/\x84gut\x93.sud\r\n"
                                       "\r\n";

TEST_F(IniFileTest, fileThatIsNoUtf8KeepsItsBytesThroughARewrite)
{
    const QString name = writeFixture(Windows1252Settings);
    IniFile ini(name);
    ASSERT_TRUE(ini.load());
    // A single F6 between ASCII letters is not valid UTF-8, so the file is taken as Windows-1252.
    EXPECT_EQ(ini.textEncoding(), IniFile::Encoding::Windows1252);
    EXPECT_EQ(ini.readString("Config", "Path", ""), QString::fromUtf8("/home/jörg/Rätsel/"));
    // The bytes 84 and 93 tell the code pages apart: they are quotation marks in Windows-1252 but
    // control characters in Latin-1.
    EXPECT_EQ(ini.readString("History", "File0", ""), QString::fromUtf8("/home/jörg/„gut“.sud"));
    ini.writeString("Config", "Printer", QString::fromUtf8("Büro"));
    ASSERT_TRUE(ini.save());
    QByteArray expected = Windows1252Settings;
    // The fixture is already in canonical form, so the new value, with ü as the single byte FC, is
    // the one difference expected.
    expected.replace("Printer=", "Printer=B\xfcro");
    EXPECT_EQ(readAll(name).toHex(' '), expected.toHex(' '));
}

// Windows-1252 has no Ł, and one file cannot mix encodings. The whole file changes to UTF-8, so
// the letters of the old path must be converted too and not copied as bytes.
TEST_F(IniFileTest, textBeyondTheCodePageTurnsTheFileIntoUtf8)
{
    const QString name = writeFixture(Windows1252Settings);
    IniFile ini(name);
    ASSERT_TRUE(ini.load());
    ini.writeString("Config", "Printer", QString::fromUtf8("Łódź"));
    ASSERT_TRUE(ini.save());
    IniFile again(name);
    ASSERT_TRUE(again.load());
    EXPECT_EQ(again.textEncoding(), IniFile::Encoding::Utf8);
    EXPECT_EQ(again.readString("Config", "Path", ""), QString::fromUtf8("/home/jörg/Rätsel/"));
    EXPECT_EQ(again.readString("Config", "Printer", ""), QString::fromUtf8("Łódź"));
}

TEST_F(IniFileTest, manySectionsAreAllFound)
{
    // Finding each header among the earlier ones one by one took time that
    // grew with the square of their number.
    QByteArray bytes;
    for (int i = 0; i < 40000; ++i)
        bytes += "[S" + QByteArray::number(i) + "]\nk=" + QByteArray::number(i) + "\n";
    // Continues the section S39999 from the far end of the list, in another case.
    bytes += "[s39999]\nlater=yes\n";
    IniFile ini(path("many.ini"));
    // Parses the bytes directly; the file name given above is not opened.
    ini.fromBytes(bytes);
    EXPECT_EQ(ini.readString("s0", "K", ""), "0");
    EXPECT_EQ(ini.readString("S39999", "later", ""), "yes");
    // Erasing from the middle must leave the later sections reachable, which S20001 checks, and
    // free the name for the new section at the end.
    ini.eraseSection("S20000");
    EXPECT_FALSE(ini.sectionExists("s20000"));
    EXPECT_EQ(ini.readString("S20001", "k", ""), "20001");
    ini.writeString("S20000", "k", "new");
    EXPECT_TRUE(ini.toBytes().endsWith("[S20000]\r\nk=new\r\n\r\n"));
}

TEST(IniFileRoundTrip, rewritingARewrittenFileChangesNothing)
{
    // Hand-edited files of every shape: once rewritten, the file is in its
    // canonical form and further rewrites keep it byte for byte.
    const char alphabet[] = "[]=; \t\r\nab\xC3\xA4\xFF\xFE\x01";
    // A fixed seed gives the same inputs on each run, so a failure can be repeated.
    std::uint32_t seed = 12345;
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes;
        // Lengths run from 0 to 63; the first round takes 12345 % 64 = 57 bytes.
        const int length = static_cast<int>(seed % 64);
        for (int i = 0; i < length; ++i) {
            // Unsigned arithmetic wraps at 32 bits by definition, which this generator relies on.
            seed = seed * 1664525u + 1013904223u;
            // The upper half of the seed picks the character, as the low bits of such a generator
            // repeat after few steps. The - 1 leaves out the terminating NUL.
            bytes += alphabet[(seed >> 16) % (sizeof(alphabet) - 1)];
        }
        // Advances the seed even when the length was 0 and the loop did not run; otherwise all
        // later rounds would repeat the empty input.
        seed = seed * 1664525u + 1013904223u;
        IniFile first(QString{});
        first.fromBytes(bytes);
        // The first rewrite may differ from the input, so only its result and the second rewrite
        // are compared.
        const QByteArray once = first.toBytes();
        IniFile second(QString{});
        second.fromBytes(once);
        ASSERT_EQ(second.toBytes().toHex(' '), once.toHex(' '))
            << "input: " << bytes.toHex(' ').toStdString();
    }
}

} // namespace
