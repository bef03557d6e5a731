/*
 * Checks the comma-separated puzzle file through its two readers and its writer. readPuzzle keeps
 * cells as text, takes the first comment that is not empty and empties the remaining cells after a
 * bad field. readPrintPuzzle makes numbers of eight bits, takes the last comment and only zeroes
 * the bad field. One test runs both on the same bytes to pin these differences, and the writer's
 * tests read its output back to show that cells and comment survive.
 */
#include "files/PuzzleFile.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// A row of the loaded grid as the writer would put it: nine texts joined by ",".
QString rowText(const LoadedPuzzle &puzzle, int row)
{
    // The loaded cells are indexed by column, then row, so a row is gathered by stepping through
    // the first index.
    QStringList cells;
    for (int col = 0; col < 9; ++col)
        cells.append(puzzle.cells[col][row]);
    return cells.join(u',');
}

// A row of the print table as nine decimal values joined by ",".
QString rowValues(const PrintedPuzzle &puzzle, int row)
{
    QStringList cells;
    for (int col = 0; col < 9; ++col)
        cells.append(QString::number(puzzle.cells[static_cast<std::size_t>(row * 9 + col)]));
    return cells.join(u',');
}

// Nine empty texts joined by commas leave eight commas.
const QString EmptyRow = ",,,,,,,,";

// The number of rows is also the expected rowsRead, so a data line that was emptied by a bad field
// must still be listed, as EmptyRow.
struct LoadCase
{
    const char *name;
    QByteArray bytes;
    QString comment;
    QStringList rows; // the rows read, in order
    bool badField;
};

void PrintTo(const LoadCase &c, std::ostream *os)
{
    *os << c.name;
}

class ReadPuzzleTest : public testing::TestWithParam<LoadCase>
{ };

TEST_P(ReadPuzzleTest, readsLikeLoadPuzzle)
{
    const LoadCase &c = GetParam();
    const LoadedPuzzle puzzle = readPuzzle(c.bytes);
    EXPECT_EQ(puzzle.comment, c.comment);
    EXPECT_EQ(puzzle.badField, c.badField);
    ASSERT_EQ(puzzle.rowsRead, c.rows.size());
    // Runs over all nine rows, so rows that no data line reached are checked to be empty too.
    for (int row = 0; row < 9; ++row)
        EXPECT_EQ(rowText(puzzle, row), row < c.rows.size() ? c.rows[row] : EmptyRow) << "row " << row;
}

// The zero forms 0, 00 and -0 empty a cell, while other numbers keep their text, such as 05 or $A.
// Decimal numbers must fit 32 signed bits: 2147483647 is kept and 2147483648 is bad, but $FFFFFFFF
// passes as hexadecimal. Some literals are split after \x1a or \xbf because a hex escape takes in
// every hex digit that follows; joined, "\x1a" and "2" would become one escape.
INSTANTIATE_TEST_SUITE_P(Cases, ReadPuzzleTest,
    testing::Values(LoadCase{"emptyFile", "", "", {}, false},
        LoadCase{"commentOnly", "; Only a title\r\n", "Only a title", {}, false},
        LoadCase{"writerRow", "; T\r\n5,3,,,7,,,,\r\n", "T", {"5,3,,,7,,,,"}, false},
        LoadCase{"blanksAroundFieldsAndLine", "  \t 5 , 3 ,\t7\x01,\n", "", {"5,3,7,,,,,,"}, false},
        LoadCase{"fiveFieldsFillRestEmpty", "1,2,3,4,5\n", "", {"1,2,3,4,5,,,,"}, false},
        LoadCase{"fieldsAfterNinthIgnored", "1,2,3,4,5,6,7,8,9,bad,10\n", "", {"1,2,3,4,5,6,7,8,9"}, false},
        LoadCase{"zeroEmptiesAndTextKept", "0,05,+7,$A,x1f,0X10,-3,00,-0\n", "", {",05,+7,$A,x1f,0X10,-3,,"},
            false},
        LoadCase{"outOfCellRangeNumbersKept", "12,2147483647,-2147483648,$FFFFFFFF\n", "",
            {"12,2147483647,-2147483648,$FFFFFFFF,,,,,"}, false},
        LoadCase{"decimalBeyond32BitsIsBad", "1,2147483648,3\n", "", {"1,,,,,,,,"}, true},
        // The bad field and every later cell that data lines reach are emptied; the
        // rows still count.
        LoadCase{
            "badFieldEmptiesTheRest", "1,2\n3,x,4\n5,6,7\n", "", {"1,2,,,,,,,", "3,,,,,,,,", EmptyRow}, true},
        LoadCase{"innerSpaceIsBad", "1 2\n", "", {EmptyRow}, true},
        LoadCase{"semicolonInsideDataLineIsBad", "1;2\n", "", {EmptyRow}, true},
        LoadCase{"firstNonEmptyCommentWins", ";\n;  \t\n; first \n; second\n", "first", {}, false},
        LoadCase{"commentAfterDataLines", "1\n; late title\n", "late title", {"1,,,,,,,,"}, false},
        LoadCase{"commentTrimmedBothEnds", " ;\t spaced out \t\r\n", "spaced out", {}, false},
        LoadCase{"commentInWindows1252", "; Caf\xe9 \x80 \x93q\x94\n",
            QStringLiteral("Caf\u00e9 \u20ac \u201cq\u201d"), {}, false},
        LoadCase{"blankLinesAndLineFeedsOnly", "\n; T\n\n1\n\n   \n\t\n2\n\n", "T",
            {"1,,,,,,,,", "2,,,,,,,,"}, false},
        LoadCase{"tenthDataLineIgnored", "1\n2\n3\n4\n5\n6\n7\n8\n9\nx\n", "",
            {"1,,,,,,,,", "2,,,,,,,,", "3,,,,,,,,", "4,,,,,,,,", "5,,,,,,,,", "6,,,,,,,,", "7,,,,,,,,",
                "8,,,,,,,,", "9,,,,,,,,"},
            false},
        LoadCase{"ctrlZEndsFile",
            QByteArray("1\n\x1a"
                       "2\n; hidden\n"),
            "", {"1,,,,,,,,"}, false},
        LoadCase{"loneCarriageReturnJoinsLine", "1,\r2\r\n", "", {"1,2,,,,,,,"}, false},
        LoadCase{"emptyRowOfCommas", ",,,,,,,,\n", "", {EmptyRow}, false},
        // Other tools start UTF-8 text with a byte-order mark; only there it is none.
        LoadCase{"byteOrderMarkBeforeComment", "\xef\xbb\xbf; Easy\r\n1\r\n", "Easy", {"1,,,,,,,,"}, false},
        LoadCase{"byteOrderMarkBeforeData",
            "\xef\xbb\xbf"
            "5,3\r\n",
            "", {"5,3,,,,,,,"}, false},
        LoadCase{"byteOrderMarkInsideIsText",
            "1\n\xef\xbb\xbf"
            "2\n",
            "", {"1,,,,,,,,", EmptyRow}, true}),
    [](const testing::TestParamInfo<LoadCase> &info) { return std::string(info.param.name); });

// Unlike LoadCase there is no count of rows and no error flag to expect: a line that was not there
// and a line of zeros look the same in the print table.
struct PrintCase
{
    const char *name;
    QByteArray bytes;
    QString title;
    QStringList rows; // the first rows of the table; the others are all 0
};

void PrintTo(const PrintCase &c, std::ostream *os)
{
    *os << c.name;
}

class ReadPrintPuzzleTest : public testing::TestWithParam<PrintCase>
{ };

TEST_P(ReadPrintPuzzleTest, readsLikeThePrintReader)
{
    const PrintCase &c = GetParam();
    const PrintedPuzzle puzzle = readPrintPuzzle(c.bytes);
    EXPECT_EQ(puzzle.title, c.title);
    for (int row = 0; row < 9; ++row)
        EXPECT_EQ(rowValues(puzzle, row), row < c.rows.size() ? c.rows[row] : "0,0,0,0,0,0,0,0,0")
            << "row " << row;
}

// Only the low eight bits of a number are kept: 256 gives 0, 257 gives 1, -1 gives 255, and $1FF,
// which is 511, gives 255 as well. A lone ";" is a comment with empty text and replaces an earlier
// title.
INSTANTIATE_TEST_SUITE_P(Cases, ReadPrintPuzzleTest,
    testing::Values(PrintCase{"emptyFile", "", "", {}},
        PrintCase{"writerOutput", "; Easy\r\n5,3,,,7,,,,\r\n,,,,,,,,\r\n", "Easy", {"5,3,0,0,7,0,0,0,0"}},
        PrintCase{"lastCommentWinsEvenEmpty", "; first\n1\n;\n", "", {"1,0,0,0,0,0,0,0,0"}},
        PrintCase{"lastCommentWins", "; first\n; second \n", "second", {}},
        PrintCase{"lowEightBits", "12,256,-1,05,$1FF,0,-256,257,x80\n", "", {"12,0,255,5,255,0,0,1,128"}},
        // A bad field is 0 and reading goes on, also in later fields and rows.
        PrintCase{
            "badFieldIsZeroAndReadingGoesOn", "1,a,3\n4\n", "", {"1,0,3,0,0,0,0,0,0", "4,0,0,0,0,0,0,0,0"}},
        PrintCase{"tenthDataLineIgnored", "1\n1\n1\n1\n1\n1\n1\n1\n1\n9\n", "",
            {"1,0,0,0,0,0,0,0,0", "1,0,0,0,0,0,0,0,0", "1,0,0,0,0,0,0,0,0", "1,0,0,0,0,0,0,0,0",
                "1,0,0,0,0,0,0,0,0", "1,0,0,0,0,0,0,0,0", "1,0,0,0,0,0,0,0,0", "1,0,0,0,0,0,0,0,0",
                "1,0,0,0,0,0,0,0,0"}},
        PrintCase{"ctrlZEndsFile", QByteArray("; a\n\x1a; b\n"), "a", {}},
        PrintCase{"byteOrderMarkSkipped", "\xef\xbb\xbf; Easy\n7\n", "Easy", {"7,0,0,0,0,0,0,0,0"}}),
    [](const testing::TestParamInfo<PrintCase> &info) { return std::string(info.param.name); });

// One file that the writer did not produce, read by both readers.
TEST(PuzzleReaders, differOnFilesTheWriterDidNotProduce)
{
    // The file combines two titles with an empty comment at the end, a number with a leading zero,
    // a bad field in the middle of a row and too few rows, so that each difference between the
    // readers shows.
    const QByteArray file = "; first title\n"
                            "; second title\n"
                            "05,12,7\n"
                            "1,bad,3\n"
                            "4,5\n"
                            ";\n";
    const LoadedPuzzle loaded = readPuzzle(file);
    const PrintedPuzzle printed = readPrintPuzzle(file);

    // Several comment lines.
    EXPECT_EQ(loaded.comment, "first title");
    // The last line, a lone ";", replaces both titles, while the loader passes over empty comments
    // and keeps the first title.
    EXPECT_EQ(printed.title, "");
    // A non-zero number: the trimmed text, or the low eight bits.
    EXPECT_EQ(rowText(loaded, 0), "05,12,7,,,,,,");
    EXPECT_EQ(rowValues(printed, 0), "5,12,7,0,0,0,0,0,0");
    // A bad field: reported, and the rest emptied; or just that cell 0.
    EXPECT_TRUE(loaded.badField);
    EXPECT_EQ(rowText(loaded, 1), "1,,,,,,,,");
    EXPECT_EQ(rowText(loaded, 2), EmptyRow);
    EXPECT_EQ(rowValues(printed, 1), "1,0,3,0,0,0,0,0,0");
    EXPECT_EQ(rowValues(printed, 2), "4,5,0,0,0,0,0,0,0");
    // Fewer than nine data lines: Load reports how many rows it reached.
    EXPECT_EQ(loaded.rowsRead, 3);
    EXPECT_EQ(rowValues(printed, 3), "0,0,0,0,0,0,0,0,0");
}

// Besides plain digits there are the texts 05 and $A, so a round trip that turned cells into
// numbers and back would be noticed.
CellTexts sampleCells()
{
    CellTexts cells;
    cells[0][0] = "5";
    cells[1][0] = "3";
    cells[4][0] = "7";
    cells[8][8] = "9";
    cells[3][4] = "05";
    cells[2][6] = "$A";
    return cells;
}

TEST(WritePuzzle, emptyGridWithoutCommentIsNineLinesOfCommas)
{
    EXPECT_EQ(writePuzzle(QString(), CellTexts()), QByteArray(",,,,,,,,\r\n").repeated(9));
}

TEST(WritePuzzle, writesCommentLineAndRows)
{
    // The first index is the column: cells[3][4] is the fourth field of the fifth row, and
    // cells[2][6] the third field of the seventh.
    const QByteArray expected = "; Easy one\r\n"
                                "5,3,,,7,,,,\r\n"
                                ",,,,,,,,\r\n"
                                ",,,,,,,,\r\n"
                                ",,,,,,,,\r\n"
                                ",,,05,,,,,\r\n"
                                ",,,,,,,,\r\n"
                                ",,$A,,,,,,\r\n"
                                ",,,,,,,,\r\n"
                                ",,,,,,,,9\r\n";
    EXPECT_EQ(writePuzzle("Easy one", sampleCells()), expected);
}

TEST(WritePuzzle, trimsCells)
{
    CellTexts cells;
    cells[0][0] = " 5\t";
    cells[1][0] = "  ";
    // Ten bytes are the 5, eight commas and the carriage return; the second cell held only blanks
    // and adds nothing.
    EXPECT_EQ(writePuzzle(QString(), cells).left(10), "5,,,,,,,,\r");
}

TEST(WritePuzzle, unrepresentableCharacterIsQuestionMarkAndFileStaysWhole)
{
    const QByteArray bytes = writePuzzle(QStringLiteral("Pfeil \u2192 \u20ac"), sampleCells());
    // The arrow U+2192 has no place in Windows-1252 and becomes a question mark, while the euro
    // sign is its byte 0x80.
    EXPECT_TRUE(bytes.startsWith("; Pfeil ? \x80\r\n"));
    // The readers stop at the byte 0x1a, so if one stood in the comment line, the rows after it
    // would be lost on loading.
    EXPECT_FALSE(bytes.contains('\x1a'));
    const LoadedPuzzle back = readPuzzle(bytes);
    EXPECT_EQ(back.comment, QStringLiteral("Pfeil ? \u20ac"));
    EXPECT_EQ(back.rowsRead, 9);
    EXPECT_EQ(back.cells, sampleCells());
}

TEST(WritePuzzle, lineBreaksInCommentBecomeSpaces)
{
    // Each of the three control characters becomes one space, which leaves two at the end of the
    // line. A line feed kept as it is would make "lines" a data line with a bad field, and 0x1a
    // would end the file before its first row.
    const QByteArray bytes = writePuzzle(QStringLiteral("two\nlines\r\x1a"), CellTexts());
    EXPECT_TRUE(bytes.startsWith("; two lines  \r\n,,,,,,,,\r\n"));
    EXPECT_EQ(readPuzzle(bytes).rowsRead, 9);
}

TEST(WritePuzzle, roundTripGivesBackCellsAndTrimmedComment)
{
    // The accented letter and the curly quotes exist in Windows-1252, so they come back unchanged;
    // only the blanks at both ends of the comment are lost.
    const LoadedPuzzle back
        = readPuzzle(writePuzzle(QStringLiteral("  Caf\u00e9 \u201cx\u201d  "), sampleCells()));
    EXPECT_FALSE(back.badField);
    EXPECT_EQ(back.comment, QStringLiteral("Caf\u00e9 \u201cx\u201d"));
    EXPECT_EQ(back.rowsRead, 9);
    EXPECT_EQ(back.cells, sampleCells());
}

// Both readers must take lines of any length seen here: a comment of 50 * 1024 * 1024 = 52428800
// characters comes back whole, and a number of as many digits is an ordinary bad field.
TEST(PuzzleReaders, readFiftyMegabyteLines)
{
    const QByteArray longComment = "; " + QByteArray(50 * 1024 * 1024, 'c') + "\r\n";
    const QByteArray longField = "1," + QByteArray(50 * 1024 * 1024, '7') + ",3\n";

    const LoadedPuzzle comment = readPuzzle(longComment + "2\n");
    EXPECT_EQ(comment.comment.size(), 50 * 1024 * 1024);
    EXPECT_EQ(comment.rowsRead, 1);

    const LoadedPuzzle field = readPuzzle(longField);
    EXPECT_TRUE(field.badField);
    EXPECT_EQ(rowText(field, 0), "1,,,,,,,,");

    // The same long field costs the print reader only one cell: it becomes 0 and the 3 after it is
    // still read.
    const PrintedPuzzle printed = readPrintPuzzle(longComment + longField);
    EXPECT_EQ(printed.title.size(), 50 * 1024 * 1024);
    EXPECT_EQ(rowValues(printed, 0), "1,0,3,0,0,0,0,0,0");
}

} // namespace
