/*
 * Checks how the list of recent files is updated in memory and carried to and from a settings
 * file. Adding a file is tested as a table of lists before and after, with the newest entry in
 * front and at most twenty kept. Reading and writing run against an in-memory settings class,
 * whose sections the tests fill beforehand and inspect afterwards. Entries are stored under a
 * prefix followed by an index from 0, so the order of the keys is the order of the list.
 */
#include "files/History.h"

#include <QMap>

#include <gtest/gtest.h>

namespace {

// An in-memory settings file with just the four operations the history needs.
class MapIniFile
{
public:
    bool sectionExists(const QString &section) const { return sections.contains(section); }
    // A missing section yields an empty map, so a missing section and a missing key both end in
    // def.
    QString readString(const QString &section, const QString &key, const QString &def) const
    {
        return sections.value(section).value(key, def);
    }
    void writeString(const QString &section, const QString &key, const QString &value)
    {
        // The first write to a section creates it; sectionExists is true from then on.
        sections[section][key] = value;
    }
    // Removes the section with whatever keys it holds, including those that are not history
    // entries.
    void eraseSection(const QString &section) { sections.remove(section); }

    QMap<QString, QMap<QString, QString>> sections;
};

// Reports at compile time, in one place, if the class stops meeting what the history functions
// require of a settings file.
static_assert(HistoryIniFile<MapIniFile>);

// Gives /p/0.sud up to /p/(count-1).sud, with the lowest number in front as the newest entry.
QStringList numbered(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(QStringLiteral("/p/%1.sud").arg(i));
    return list;
}

// A full list after front came in: front, then the first nineteen of numbered(20).
QStringList allButLast(const QString &front)
{
    // Nineteen entries plus front make twenty, the limit used in the tests; /p/19.sud is the one
    // left out.
    QStringList list = numbered(19);
    list.prepend(front);
    return list;
}

struct AddCase
{
    const char *name;
    QStringList before;
    QString added;
    QStringList after;
};

void PrintTo(const AddCase &c, std::ostream *os)
{
    *os << c.name;
}

class AddToHistoryTest : public testing::TestWithParam<AddCase>
{ };

TEST_P(AddToHistoryTest, updatesTheList)
{
    const AddCase &c = GetParam();
    QStringList list = c.before;
    AddToHistory(list, c.added, 20);
    EXPECT_EQ(list, c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, AddToHistoryTest,
    testing::Values(
        AddCase{"newFileGoesToFront", {"/a.sud", "/b.sud"}, "/c.sud", {"/c.sud", "/a.sud", "/b.sud"}},
        AddCase{"twentyFirstFileDropsOldest", numbered(20), "/new.sud", allButLast("/new.sud")},
        AddCase{"knownFileInOtherCaseMovesToFrontWithNewCase",
            {"/a.sud", "/b.sud", "/Puzzles/C.sud", "/d.sud"}, "/puzzles/c.SUD",
            {"/puzzles/c.SUD", "/a.sud", "/b.sud", "/d.sud"}},
        AddCase{"caseIsComparedBeyondAscii", {"/x.sud", QStringLiteral("/\u00c4rger.sud")},
            QStringLiteral("/\u00e4rger.sud"), {QStringLiteral("/\u00e4rger.sud"), "/x.sud"}},
        AddCase{"firstEntryAgainKeepsOrder", {"/a.sud", "/b.sud"}, "/a.sud", {"/a.sud", "/b.sud"}},
        AddCase{"emptyNameChangesNothing", {"/a.sud"}, QString(), {"/a.sud"}},
        AddCase{"actsOnFirstOfDuplicates", {"/a.sud", "/B.sud", "/b.sud"}, "/b.sud",
            {"/b.sud", "/a.sud", "/b.sud"}},
        AddCase{"fullListWithKnownFileKeepsAllOthers", numbered(20), "/p/19.sud", allButLast("/p/19.sud")}),
    [](const testing::TestParamInfo<AddCase> &info) { return std::string(info.param.name); });

// A missing section is different from an empty one: the caller's list is left alone instead of
// being cleared.
TEST(ReadHistory, withoutSectionListStaysAsItWas)
{
    MapIniFile ini;
    QStringList list = {"/kept.sud"};
    ReadHistory(ini, "History", "File", list, 20);
    EXPECT_EQ(list, QStringList({"/kept.sud"}));
}

TEST(ReadHistory, skipsEmptyAndMissingKeys)
{
    MapIniFile ini;
    // File0 is empty and File2 is missing. Neither ends the reading, so File3 is still found, and
    // the old contents of the list are replaced.
    ini.writeString("History", "File0", "");
    ini.writeString("History", "File1", "/one.sud");
    ini.writeString("History", "File3", "/three.sud");
    QStringList list = {"/old.sud"};
    ReadHistory(ini, "History", "File", list, 20);
    EXPECT_EQ(list, QStringList({"/one.sud", "/three.sud"}));
}

TEST(ReadHistory, readsAtMostMaxCountKeys)
{
    MapIniFile ini;
    for (int i = 0; i < 25; ++i)
        ini.writeString("History", historyKey("File", i), QStringLiteral("/%1.sud").arg(i));
    QStringList list;
    ReadHistory(ini, "History", "File", list, 20);
    ASSERT_EQ(list.size(), 20);
    // Keys count from 0, so the twentieth and last key read is File19.
    EXPECT_EQ(list.back(), "/19.sud");
}

TEST(ReadHistory, emptyPrefixStandsForHistory)
{
    MapIniFile ini;
    ini.writeString("Recent", "History0", "/h.sud");
    // This key would be read if the empty prefix were used as it stands.
    ini.writeString("Recent", "0", "/zero.sud");
    QStringList list;
    ReadHistory(ini, "Recent", "", list, 20);
    EXPECT_EQ(list, QStringList({"/h.sud"}));
}

TEST(WriteHistory, erasesSectionAndWritesConsecutiveKeys)
{
    MapIniFile ini;
    for (int i = 0; i < 25; ++i)
        ini.writeString("History", historyKey("File", i), "/old.sud");
    ini.writeString("History", "Other", "x");
    // Erasing first removes File2 to File24, which the two new entries would not overwrite, and
    // the unrelated key Other with them.
    WriteHistory(ini, "History", "File", true, QStringList({"/a.sud", "/b.sud"}), 20);
    const QMap<QString, QString> expected = {{"File0", "/a.sud"}, {"File1", "/b.sud"}};
    EXPECT_EQ(ini.sections.value("History"), expected);
}

TEST(WriteHistory, gapReadBackIsClosed)
{
    MapIniFile ini;
    ini.writeString("History", "File0", "");
    ini.writeString("History", "File1", "/one.sud");
    QStringList list;
    ReadHistory(ini, "History", "File", list, 20);
    // The one entry read from File1 is written as File0. Without the erase, File1 would remain and
    // the file would be listed twice at the next reading.
    WriteHistory(ini, "History", "File", true, list, 20);
    const QMap<QString, QString> expected = {{"File0", "/one.sud"}};
    EXPECT_EQ(ini.sections.value("History"), expected);
}

TEST(WriteHistory, emptyListLeavesNoSection)
{
    MapIniFile ini;
    ini.writeString("History", "File0", "/a.sud");
    // The section is erased and no write follows to create it again.
    WriteHistory(ini, "History", "File", true, QStringList(), 20);
    EXPECT_FALSE(ini.sectionExists("History"));
}

TEST(WriteHistory, withoutEraseKeepsOtherKeysAndStopsAtMaxCount)
{
    MapIniFile ini;
    ini.writeString("History", "File5", "/stays.sud");
    // Four entries meet a limit of two, so /p/2.sud and /p/3.sud are not written. The empty prefix
    // again gives keys starting with History, and without the erase File5 survives.
    WriteHistory(ini, "History", "", false, numbered(4), 2);
    const QMap<QString, QString> expected
        = {{"File5", "/stays.sud"}, {"History0", "/p/0.sud"}, {"History1", "/p/1.sud"}};
    EXPECT_EQ(ini.sections.value("History"), expected);
}

} // namespace
