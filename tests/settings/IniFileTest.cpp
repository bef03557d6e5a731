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

class IniFileTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QString writeFixture(const QByteArray &bytes, const QString &name = QStringLiteral("test.ini")) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path(name);
    }

    static QByteArray readAll(const QString &fileName)
    {
        QFile file(fileName);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    QTemporaryDir m_dir;
};

TEST_F(IniFileTest, hand_written_file_is_rewritten_in_canonical_form)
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
    ASSERT_TRUE(ini.Load());
    EXPECT_EQ(ini.ReadInteger("config", "LEFT", 0), 12);
    EXPECT_EQ(ini.ReadString("mine", "key", "x"), "a=b");
    EXPECT_FALSE(ini.SectionExists(""));
    ASSERT_TRUE(ini.Save());
    EXPECT_EQ(readAll(name),
        QByteArray("[Config]\r\nLeft=12\r\nTop=34\r\nloose line\r\n\r\n"
                   "[Mine]\r\nKey=a=b\r\n\r\n"));
}

TEST_F(IniFileTest, new_keys_go_to_the_end_of_their_section_and_new_sections_to_the_end)
{
    const QString name = writeFixture("[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
    IniFile ini(name);
    ASSERT_TRUE(ini.Load());
    ini.WriteString("a", "z", "3");
    ini.WriteString("A", "X", "changed");
    ini.WriteInteger("C", "n", -5);
    ASSERT_TRUE(ini.Save());
    EXPECT_EQ(
        readAll(name), QByteArray("[A]\r\nx=changed\r\nz=3\r\n\r\n[B]\r\ny=2\r\n\r\n[C]\r\nn=-5\r\n\r\n"));
}

TEST_F(IniFileTest, duplicate_keys_read_and_change_the_first_and_both_survive)
{
    const QString name = writeFixture("[S]\nk=first\nK=second\n");
    IniFile ini(name);
    ASSERT_TRUE(ini.Load());
    EXPECT_EQ(ini.ReadString("S", "k", ""), "first");
    ini.WriteString("S", "k", "new");
    ASSERT_TRUE(ini.Save());
    EXPECT_EQ(readAll(name), QByteArray("[S]\r\nk=new\r\nK=second\r\n\r\n"));
}

TEST_F(IniFileTest, repeated_section_header_continues_the_first_section)
{
    const QString name = writeFixture("[S]\na=1\n[T]\nb=2\n[s]\nc=3\n");
    IniFile ini(name);
    ASSERT_TRUE(ini.Load());
    EXPECT_EQ(ini.ReadString("S", "c", ""), "3");
    ASSERT_TRUE(ini.Save());
    EXPECT_EQ(readAll(name), QByteArray("[S]\r\na=1\r\nc=3\r\n\r\n[T]\r\nb=2\r\n\r\n"));
}

TEST_F(IniFileTest, absent_entry_gives_default_and_empty_value_gives_empty_text)
{
    IniFile ini(writeFixture("[Config]\nPath=\n"));
    ASSERT_TRUE(ini.Load());
    EXPECT_EQ(ini.ReadString("Config", "Path", "/home/docs/"), QString(""));
    EXPECT_FALSE(ini.ReadString("Config", "Path", "/home/docs/").isNull());
    EXPECT_EQ(ini.ReadString("Config", "Printer", "none"), "none");
    EXPECT_EQ(ini.ReadString("Other", "Path", "none"), "none");
    EXPECT_TRUE(ini.SectionExists("CONFIG"));
    EXPECT_FALSE(ini.SectionExists("Other"));
}

TEST_F(IniFileTest, erase_section_removes_every_entry)
{
    const QString name = writeFixture("[History]\nFile0=a\n[Config]\nLeft=1\n");
    IniFile ini(name);
    ASSERT_TRUE(ini.Load());
    ini.EraseSection("history");
    EXPECT_FALSE(ini.SectionExists("History"));
    EXPECT_EQ(ini.ReadString("History", "File0", "gone"), "gone");
    ini.WriteString("History", "File0", "b");
    ASSERT_TRUE(ini.Save());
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

TEST_P(IniIntegerTest, parses_value)
{
    EXPECT_EQ(ParseIniInteger(QString::fromLatin1(GetParam().value), 280), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, IniIntegerTest,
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

TEST_F(IniFileTest, integer_read_through_the_file_and_written_in_decimal)
{
    const QString name = writeFixture("[Config]\nLeft=0x20\nTop=abc\n");
    IniFile ini(name);
    ASSERT_TRUE(ini.Load());
    EXPECT_EQ(ini.ReadInteger("Config", "Left", 280), 32);
    EXPECT_EQ(ini.ReadInteger("Config", "Top", 108), 108);
    EXPECT_EQ(ini.ReadInteger("Config", "Missing", 5), 5);
    ini.WriteInteger("Config", "Left", 0x20);
    ASSERT_TRUE(ini.Save());
    EXPECT_EQ(readAll(name), QByteArray("[Config]\r\nLeft=32\r\nTop=abc\r\n\r\n"));
}

struct EncodingCase
{
    const char *name;
    QByteArray input;
    QByteArray output;
    IniFile::Encoding encoding;
};

class IniEncodingTest : public ::testing::TestWithParam<EncodingCase>
{ };

TEST_P(IniEncodingTest, keeps_the_encoding_of_the_file)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("enc.ini");
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(GetParam().input);
    }
    IniFile ini(name);
    ASSERT_TRUE(ini.Load());
    EXPECT_EQ(ini.TextEncoding(), GetParam().encoding);
    EXPECT_EQ(ini.ReadString("Grüße", "Wert", ""), QString::fromUtf8("Ä€"));
    ASSERT_TRUE(ini.Save());
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toHex(' '), GetParam().output.toHex(' '));
}

// "[Grüße]\nWert=Ä€\n" in each encoding, and what the rewrite gives.
INSTANTIATE_TEST_SUITE_P(Encodings, IniEncodingTest,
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

TEST_F(IniFileTest, missing_file_loads_empty_and_is_created_as_utf8_on_save)
{
    const QString name = path("new.ini");
    IniFile ini(name);
    ASSERT_TRUE(ini.Load());
    EXPECT_FALSE(ini.SectionExists("Config"));
    ini.WriteString("Config", "Path", QString::fromUtf8("/home/jörg/"));
    ASSERT_TRUE(ini.Save());
    EXPECT_EQ(readAll(name), QByteArray("[Config]\r\nPath=/home/j\xC3\xB6rg/\r\n\r\n"));
}

TEST_F(IniFileTest, reload_replaces_the_memory_copy)
{
    const QString name = writeFixture("[Config]\nLeft=1\n");
    IniFile ini(name);
    ASSERT_TRUE(ini.Load());
    ini.WriteString("Other", "k", "v");
    writeFixture("[Config]\nLeft=2\n");
    ASSERT_TRUE(ini.Load());
    EXPECT_EQ(ini.ReadInteger("Config", "Left", 0), 2);
    EXPECT_FALSE(ini.SectionExists("Other"));
}

TEST_F(IniFileTest, line_breaks_in_values_do_not_split_the_entry)
{
    const QString name = path("breaks.ini");
    IniFile ini(name);
    ini.WriteString("History", "File0", "/tmp/a\n[Config]\r\nLeft=9");
    ASSERT_TRUE(ini.Save());
    IniFile again(name);
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.ReadString("History", "File0", ""), "/tmp/a [Config]  Left=9");
    EXPECT_FALSE(again.SectionExists("Config"));
}

TEST_F(IniFileTest, save_through_a_link_replaces_the_linked_file)
{
    const QString real = writeFixture("[A]\nx=1\n", "real.ini");
    const QString link = path("link.ini");
    ASSERT_TRUE(QFile::link(real, link));
    IniFile ini(link);
    ASSERT_TRUE(ini.Load());
    ini.WriteString("A", "x", "2");
    ASSERT_TRUE(ini.Save());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readAll(real), QByteArray("[A]\r\nx=2\r\n\r\n"));
}

TEST_F(IniFileTest, folder_in_place_of_the_file_is_reported_on_load)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder.ini"));
    const QString name = path("folder.ini");
    IniFile ini(name);
    EXPECT_FALSE(ini.Load());
    EXPECT_EQ(ini.ErrorString(), QString("Cannot open file \"%1\". Is a directory").arg(name));
}

TEST_F(IniFileTest, unreadable_file_is_reported_on_load)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads files without read permission";
    const QString name = writeFixture("[A]\nx=1\n");
    ASSERT_TRUE(QFile::setPermissions(name, QFileDevice::WriteOwner));
    IniFile ini(name);
    EXPECT_FALSE(ini.Load());
    EXPECT_EQ(ini.ErrorString(), QString("Cannot open file \"%1\". Permission denied").arg(name));
    EXPECT_FALSE(ini.SectionExists("A"));
}

TEST_F(IniFileTest, missing_folder_is_reported_on_save_and_nothing_is_written)
{
    const QString name = path("no/such/folder/test.ini");
    IniFile ini(name);
    ini.WriteString("A", "x", "1");
    EXPECT_FALSE(ini.Save());
    EXPECT_EQ(ini.ErrorString(), QString("Cannot create file \"%1\". No such file or directory").arg(name));
    EXPECT_FALSE(QFile::exists(name));
}

TEST_F(IniFileTest, folder_in_place_of_the_file_is_reported_on_save)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder.ini"));
    const QString name = path("folder.ini");
    IniFile ini(name);
    ini.WriteString("A", "x", "1");
    EXPECT_FALSE(ini.Save());
    EXPECT_EQ(ini.ErrorString(), QString("Cannot create file \"%1\". Is a directory").arg(name));
}

TEST_F(IniFileTest, read_only_file_is_reported_on_save_and_kept)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes read-only files";
    const QString name = writeFixture("[A]\nx=1\n");
    ASSERT_TRUE(QFile::setPermissions(name, QFileDevice::ReadOwner));
    IniFile ini(name);
    ASSERT_TRUE(ini.Load());
    ini.WriteString("A", "x", "2");
    EXPECT_FALSE(ini.Save());
    EXPECT_EQ(ini.ErrorString(), QString("Cannot create file \"%1\". Permission denied").arg(name));
    EXPECT_EQ(readAll(name), QByteArray("[A]\nx=1\n"));
}

TEST_F(IniFileTest, writable_file_in_a_read_only_folder_is_saved_in_place)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("ro"));
    const QString name = writeFixture("[A]\nx=1\n", "ro/test.ini");
    ASSERT_TRUE(QFile::setPermissions(path("ro"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    IniFile ini(name);
    ASSERT_TRUE(ini.Load());
    ini.WriteString("A", "x", "2");
    EXPECT_TRUE(ini.Save()) << ini.ErrorString().toStdString();
    IniFile fresh(path("ro/new.ini"));
    fresh.WriteString("A", "x", "1");
    EXPECT_FALSE(fresh.Save());
    EXPECT_EQ(
        fresh.ErrorString(), QString("Cannot create file \"%1\". Permission denied").arg(path("ro/new.ini")));
    QFile::setPermissions(
        path("ro"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(readAll(name), QByteArray("[A]\r\nx=2\r\n\r\n"));
}

TEST_F(IniFileTest, fifo_is_neither_waited_for_nor_replaced)
{
    const QString name = path("fifo.ini");
    ASSERT_EQ(mkfifo(QFile::encodeName(name).constData(), 0600), 0);
    IniFile ini(name);
    EXPECT_FALSE(ini.Load());
    EXPECT_EQ(ini.ErrorString(), QString("Cannot open file \"%1\". Not a regular file").arg(name));
    ini.WriteString("A", "x", "1");
    EXPECT_FALSE(ini.Save());
    EXPECT_EQ(ini.ErrorString(), QString("Cannot create file \"%1\". Not a regular file").arg(name));
    EXPECT_FALSE(QFileInfo(name).isFile());
}

// Settings written by another tool in an 8-bit code page: a path with
// Latin-1 letters, a recent file with a Windows-1252 quotation mark.
const QByteArray kWindows1252Settings = "[Config]\r\n"
                                        "Path=/home/j\xf6rg/R\xe4tsel/\r\n"
                                        "Printer=\r\n"
                                        "\r\n"
                                        "[History]\r\n"
                                        "File0=/home/j\xf6rg/\x84gut\x93.sud\r\n"
                                        "\r\n";

TEST_F(IniFileTest, file_that_is_no_utf8_keeps_its_bytes_through_a_rewrite)
{
    const QString name = writeFixture(kWindows1252Settings);
    IniFile ini(name);
    ASSERT_TRUE(ini.Load());
    EXPECT_EQ(ini.TextEncoding(), IniFile::Encoding::Windows1252);
    EXPECT_EQ(ini.ReadString("Config", "Path", ""), QString::fromUtf8("/home/jörg/Rätsel/"));
    EXPECT_EQ(ini.ReadString("History", "File0", ""), QString::fromUtf8("/home/jörg/„gut“.sud"));
    ini.WriteString("Config", "Printer", QString::fromUtf8("Büro"));
    ASSERT_TRUE(ini.Save());
    QByteArray expected = kWindows1252Settings;
    expected.replace("Printer=", "Printer=B\xfcro");
    EXPECT_EQ(readAll(name).toHex(' '), expected.toHex(' '));
}

TEST_F(IniFileTest, text_beyond_the_code_page_turns_the_file_into_utf8)
{
    const QString name = writeFixture(kWindows1252Settings);
    IniFile ini(name);
    ASSERT_TRUE(ini.Load());
    ini.WriteString("Config", "Printer", QString::fromUtf8("Łódź"));
    ASSERT_TRUE(ini.Save());
    IniFile again(name);
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.TextEncoding(), IniFile::Encoding::Utf8);
    EXPECT_EQ(again.ReadString("Config", "Path", ""), QString::fromUtf8("/home/jörg/Rätsel/"));
    EXPECT_EQ(again.ReadString("Config", "Printer", ""), QString::fromUtf8("Łódź"));
}

TEST_F(IniFileTest, many_sections_are_all_found)
{
    // Finding each header among the earlier ones one by one took time that
    // grew with the square of their number.
    QByteArray bytes;
    for (int i = 0; i < 40000; ++i)
        bytes += "[S" + QByteArray::number(i) + "]\nk=" + QByteArray::number(i) + "\n";
    bytes += "[s39999]\nlater=yes\n";
    IniFile ini(path("many.ini"));
    ini.FromBytes(bytes);
    EXPECT_EQ(ini.ReadString("s0", "K", ""), "0");
    EXPECT_EQ(ini.ReadString("S39999", "later", ""), "yes");
    ini.EraseSection("S20000");
    EXPECT_FALSE(ini.SectionExists("s20000"));
    EXPECT_EQ(ini.ReadString("S20001", "k", ""), "20001");
    ini.WriteString("S20000", "k", "new");
    EXPECT_TRUE(ini.ToBytes().endsWith("[S20000]\r\nk=new\r\n\r\n"));
}

TEST(IniFileRoundTrip, rewriting_a_rewritten_file_changes_nothing)
{
    // Hand-edited files of every shape: once rewritten, the file is in its
    // canonical form and further rewrites keep it byte for byte.
    const char alphabet[] = "[]=; \t\r\nab\xC3\xA4\xFF\xFE\x01";
    std::uint32_t seed = 12345;
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes;
        const int length = static_cast<int>(seed % 64);
        for (int i = 0; i < length; ++i) {
            seed = seed * 1664525u + 1013904223u;
            bytes += alphabet[(seed >> 16) % (sizeof(alphabet) - 1)];
        }
        seed = seed * 1664525u + 1013904223u;
        IniFile first(QString{});
        first.FromBytes(bytes);
        const QByteArray once = first.ToBytes();
        IniFile second(QString{});
        second.FromBytes(once);
        ASSERT_EQ(second.ToBytes().toHex(' '), once.toHex(' '))
            << "input: " << bytes.toHex(' ').toStdString();
    }
}

} // namespace
