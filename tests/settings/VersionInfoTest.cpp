/*
 * Checks how version details travel from a record to the text shown to the user. ReadVersionInfo
 * copies a record's strings into a TFileVersionInfo, VersionText shortens the version number, and
 * programNameText joins name and version, filling gaps in the info it is given. GetProgramInfo
 * runs that path for the program itself, and infoText builds the final lines from its result. The
 * records are either the built-in one or small ones made by hand, so each lookup rule can be
 * tested alone.
 */
#include "settings/VersionInfo.h"
#include "settings/Folders.h"
#include "support/QtPrinters.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct VersionTextCase
{
    const char *name;
    const char *version;
    int parts;
    const char *expected;
};

class VersionTextTest : public ::testing::TestWithParam<VersionTextCase>
{ };

TEST_P(VersionTextTest, cutsTheVersion)
{
    EXPECT_EQ(VersionText(GetParam().version, GetParam().parts), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, VersionTextTest,
    ::testing::Values(VersionTextCase{"two_parts", "3.4.1.0", 2, "Version 3.4"},
        VersionTextCase{"three_parts", "3.4.1.0", 3, "Version 3.4.1"},
        VersionTextCase{"four_parts", "3.4.1.0", 4, "Version 3.4.1.0"},
        VersionTextCase{"more_parts", "3.4.1.0", 9, "Version 3.4.1.0"},
        VersionTextCase{"one_part", "3.4.1.0", 1, "Version 3"},
        VersionTextCase{"short_version", "2.0", 2, "Version 2"},
        VersionTextCase{"no_dot", "7", 0, "Version 7"}, VersionTextCase{"empty", "", 2, "Version "}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(VersionInfo, builtInRecordGivesTheProgramsTexts)
{
    TFileVersionInfo info;
    // Old content must not survive a read: the record has no comment, so this has to end up empty.
    info.Comments = "stale";
    ASSERT_TRUE(ReadVersionInfo(builtInVersionRecord(), info));
    EXPECT_EQ(info.Company, "Hollowmere");
    EXPECT_EQ(info.Description, "Gridvane");
    EXPECT_EQ(info.Version, "3.4.1.0");
    EXPECT_EQ(info.InternalName, "Gridvane");
    EXPECT_EQ(info.Copyright, QString::fromUtf8(CopyrightLine));
    EXPECT_EQ(info.Comments, "");
    EXPECT_EQ(builtInVersionRecord().strings.value("\\StringFileInfo\\040904E4\\ProductVersion"), "3.4");
}

TEST(VersionInfo, stringsAreLookedUpUnderTheFirstTranslationInUpperCaseHex)
{
    VersionRecord record;
    // The first pair, 0x0407 and 0x04e4, gives the key part 040704E4, so Rätsel is found and
    // Puzzle, stored under the second pair, is not.
    record.translations = {{0x0407, 0x04e4}, {0x0409, 0x04E4}};
    record.strings.insert("\\StringFileInfo\\040704E4\\InternalName", "Rätsel");
    record.strings.insert("\\StringFileInfo\\040904E4\\InternalName", "Puzzle");
    record.strings.insert("\\StringFileInfo\\040704E4\\Comments", "note");
    TFileVersionInfo info;
    ASSERT_TRUE(ReadVersionInfo(record, info));
    EXPECT_EQ(info.InternalName, QString::fromUtf8("Rätsel"));
    EXPECT_EQ(info.Comments, "note");
    // A string missing from the record leaves its field empty, and the read still succeeds.
    EXPECT_EQ(info.Version, "");
}

TEST(VersionInfo, recordWithoutTranslationTableCountsAsNone)
{
    VersionRecord record;
    record.strings.insert("\\StringFileInfo\\040904E4\\InternalName", "Gridvane");
    TFileVersionInfo info;
    info.Company = "old";
    // Without a translation no key can be formed, so the stored string is not reached. The info is
    // cleared even though the read fails.
    EXPECT_FALSE(ReadVersionInfo(record, info));
    EXPECT_EQ(info.Company, "");
}

TEST(VersionInfo, onlyTheRunningExecutableHasARecord)
{
    QTemporaryDir dir;
    TFileVersionInfo info;
    EXPECT_FALSE(ReadVersionInfo(dir.filePath("missing"), info));
    EXPECT_FALSE(ReadVersionInfo(dir.path(), info));
    EXPECT_TRUE(ReadVersionInfo(ProgramFolder() + ProgramBaseName(), info));
    EXPECT_EQ(info.InternalName, "Gridvane");
}

TEST(VersionInfo, recordWithoutInternalNameShowsTheTitle)
{
    TFileVersionInfo info;
    info.Version = "3.4.1.0";
    // The title stands in for the empty internal name, while the version still comes from the
    // record and not from the default.
    EXPECT_EQ(programNameText(info, true, "Sudoku-Löser", "Vers. 3.0", "(c)", 2),
        QString::fromUtf8("Sudoku-Löser (Version 3.4)"));
    EXPECT_EQ(info.Comments, "Version 3.4");
}

TEST(VersionInfo, noRecordFallsBackToTitleDefaultVersionAndCopyright)
{
    TFileVersionInfo info;
    // Without a record the default version is used as it stands, with no "Version" put before it,
    // and the fallbacks are written back into info.
    EXPECT_EQ(
        programNameText(info, false, "Gridvane", "Vers. 3.0", "(c) fallback", 2), "Gridvane (Vers. 3.0)");
    EXPECT_EQ(info.InternalName, "Gridvane");
    EXPECT_EQ(info.Version, "Vers. 3.0");
    EXPECT_EQ(info.Copyright, "(c) fallback");
    EXPECT_EQ(info.Company, "");
}

TEST(VersionInfo, programInfoNamesThisVersion)
{
    const ProgramInfoTexts texts = GetProgramInfo("Gridvane", "Vers. 3.0", CopyrightLine, 2);
    EXPECT_EQ(texts.nameText, "Gridvane (Version 3.4)");
    // The date is checked just for being there, and its own value is reused below, so no fixed
    // date is needed.
    EXPECT_FALSE(texts.dateText.isEmpty());
    // The built-in record reads with empty Comments, so this text was put there while
    // GetProgramInfo composed the name.
    EXPECT_EQ(ProgramVersionInfo().Comments, "Version 3.4");
    EXPECT_EQ(infoText(texts.nameText, texts.dateText),
        "Gridvane (Version 3.4) - " + texts.dateText + "\r\n" + QString::fromUtf8(CopyrightLine)
            + "\r\nE-Mail: " + ContactAddress);
}

} // namespace
