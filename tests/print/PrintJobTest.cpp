#include "print/PrintJob.h"
#include "QStringPrinter.h"
#include "RecordingCanvas.h"
#include "print/PageCanvas.h"
#include "print/SolutionLayout.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class PrintJobTest : public testing::Test
{
protected:
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QStringList writePuzzles(int count)
    {
        QStringList names;
        for (int k = 0; k < count; ++k)
            names << write(QStringLiteral("p%1.sud").arg(k), "; Puzzle\r\n5,,,,,,,,\r\n");
        return names;
    }

    // The slots drawn, in order, with "|" for each new page.
    static QString slotsAndPages(const QStringList &calls)
    {
        static const QStringList Frames{"rect 150 -150 ", "rect 1130 -150 ", "rect 150 -1070 ",
            "rect 1130 -1070 ", "rect 150 -1990 ", "rect 1130 -1990 "};
        QString out;
        for (const QString &call : calls) {
            if (call == QLatin1String("page"))
                out += u'|';
            for (int s = 0; s < Frames.size(); ++s) {
                if (call.startsWith(Frames.at(s)))
                    out += QString::number(s);
            }
        }
        return out;
    }

    QTemporaryDir m_dir;
};

TEST_F(PrintJobTest, beginsDrawsAndEnds)
{
    RecordingDocument document;
    QString error;
    ASSERT_TRUE(printPuzzleFiles(document, writePuzzles(1), error)) << error.toStdString();
    const QStringList &calls = document.recorder.calls;
    // The title goes to begin, and font, colour and width are set before anything is drawn.
    EXPECT_EQ(calls.mid(0, 4), (QStringList{"begin p0", "font Arial", "color #000000", "width 7"}));
    EXPECT_EQ(calls.last(), "end");
    // The expected positions rest on a width of 30 for each character. The first cell runs from
    // 150 to 230, so a single digit starts at 190 - 15 = 175; the six letters of the title,
    // centred on 510, start at 510 - 90 = 420.
    EXPECT_EQ(calls.filter("text "), (QStringList{"text 175 -160 5", "text 420 -900 Puzzle"}));
}

struct PagesCase
{
    const char *name;
    int files;
    QString drawn;
    // With their solutions: the pages of solutions, and all pages.
    QString solutionPages;
    int pages;
};

void PrintTo(const PagesCase &c, std::ostream *os)
{
    *os << c.name;
}

class PageBreakTest : public PrintJobTest, public testing::WithParamInterface<PagesCase>
{ };

TEST_P(PageBreakTest, startsAPageAtEverySixth)
{
    RecordingDocument document;
    QString error;
    ASSERT_TRUE(printPuzzleFiles(document, writePuzzles(GetParam().files), error)) << error.toStdString();
    EXPECT_EQ(slotsAndPages(document.recorder.calls), GetParam().drawn);
}

INSTANTIATE_TEST_SUITE_P(Cases, PageBreakTest,
    testing::Values(PagesCase{"one", 1, "0", "|Ha", 2}, PagesCase{"six", 6, "012345", "|Habcdef", 2},
        PagesCase{"seven", 7, "012345|0", "||Habcdefg", 3},
        PagesCase{"twelve", 12, "012345|012345", "||Habcdefghijkl", 3},
        PagesCase{"thirteen", 13, "012345|012345|0", "|||Habcdefghijklm", 4},
        PagesCase{"twenty", 20, "012345|012345|012345|01", "||||Habcdefghijklmnopqrst", 5},
        PagesCase{"twentyOne", 21, "012345|012345|012345|012", "||||Habcdefghijklmnopqrst|Ha", 6}),
    [](const testing::TestParamInfo<PagesCase> &info) { return std::string(info.param.name); });

// Puzzles in memory with their solutions: the solutions follow the last
// sheet on pages of their own, twenty to a page, each page with its heading.
TEST_P(PageBreakTest, solutionsFollowOnPagesOfTheirOwn)
{
    const int count = GetParam().files;
    std::vector<PrintedPuzzle> puzzles(static_cast<std::size_t>(count));
    std::vector<PrintedPuzzle> solutions(static_cast<std::size_t>(count));
    PuzzleSheets sheets(QStringLiteral("puzzle-1"), puzzles, solutions);
    RecordingDocument document;
    QString error;
    ASSERT_TRUE(printPuzzles(document, sheets, error)) << error.toStdString();

    // Solution slots as letters, the heading as "H".
    QString solutionPages;
    for (const QString &call : document.recorder.calls) {
        if (call == QLatin1String("page"))
            solutionPages += u'|';
        if (call == QLatin1String("text 150 -150 Solutions"))
            solutionPages += u'H';
        for (int slot = 0; slot < SolutionsPerPage; ++slot) {
            const SlotOrigin origin = solutionOriginOf(slot);
            if (call.startsWith(QStringLiteral("rect %1 %2 ").arg(origin.x0).arg(origin.y0)))
                solutionPages += QChar(u'a' + slot);
        }
    }
    const QString sheetPages = slotsAndPages(document.recorder.calls).remove(u'|');
    EXPECT_EQ(sheetPages, QString(GetParam().drawn).remove(u'|'));
    EXPECT_EQ(solutionPages, GetParam().solutionPages);
    EXPECT_EQ(document.recorder.calls.count("page"), GetParam().pages - 1);
    EXPECT_EQ(document.recorder.calls.last(), "end");

    // Without solutions, the sheets alone.
    PuzzleSheets alone(QStringLiteral("puzzle-1"), puzzles);
    RecordingDocument plain;
    ASSERT_TRUE(printPuzzles(plain, alone, error));
    EXPECT_EQ(slotsAndPages(plain.recorder.calls), GetParam().drawn);
    EXPECT_TRUE(plain.recorder.calls.filter("Solutions").isEmpty());
}

struct TitleCase
{
    const char *name;
    QString file;
    QString title;
};

void PrintTo(const TitleCase &c, std::ostream *os)
{
    *os << c.name;
}

// The title comes from the path alone, so this suite needs no temporary folder and the files need
// not exist.
class JobTitleTest : public testing::TestWithParam<TitleCase>
{ };

TEST_P(JobTitleTest, isTheFirstFilesNameWithoutExtension)
{
    EXPECT_EQ(printJobTitle(GetParam().file), GetParam().title);
}

// Only the last dot of the file name cuts: week.12.sud keeps week.12, and a dot in a folder's name
// has no effect. A name that is all extension gives an empty title.
INSTANTIATE_TEST_SUITE_P(Cases, JobTitleTest,
    testing::Values(TitleCase{"plain", "/home/u/easy.sud", "easy"},
        TitleCase{"noExtension", "/home/u/easy", "easy"},
        TitleCase{"twoDots", "/home/u/week.12.sud", "week.12"},
        TitleCase{"dotInFolderOnly", "/home/u.v/easy", "easy"},
        TitleCase{"onlyLeadingDot", "/home/u/.sud", ""}),
    [](const testing::TestParamInfo<TitleCase> &info) { return std::string(info.param.name); });

TEST_F(PrintJobTest, jobIsNamedAfterTheFirstFile)
{
    // The names are not in alphabetical order, so a job that sorted its files would get the wrong
    // title.
    const QStringList files{write("second.sud", "1"), write("first.sud", "2")};
    RecordingDocument document;
    QString error;
    ASSERT_TRUE(printPuzzleFiles(document, files, error));
    EXPECT_EQ(document.recorder.calls.first(), "begin second");
}

TEST_F(PrintJobTest, printsStoredValuesAsTheirLowEightBits)
{
    // 256 is 0x100, whose low eight bits are 0, and -1 becomes 255. Both $A and 0x10 are read as
    // hexadecimal, giving 10 and 16, while the leading zero of 05 leaves it decimal.
    const QString file = write("values.sud", "05,12,256,-1,0,x,$A,+7,0x10\r\n");
    RecordingDocument document;
    QString error;
    ASSERT_TRUE(printPuzzleFiles(document, {file}, error));
    // 256 and 0 print nothing, nor does the bad field x.
    EXPECT_EQ(document.recorder.calls.filter("text "),
        (QStringList{"text 175 -160 5", "text 240 -160 12", "text 385 -160 255", "text 640 -160 10",
            "text 735 -160 7", "text 800 -160 16", "text 510 -900 "}));
}

struct CommentCase
{
    const char *name;
    QByteArray file;
    // The whole call, so that x also shows the trimming: Second without its spaces has six
    // characters and starts at 420.
    QString titleCall;
};

void PrintTo(const CommentCase &c, std::ostream *os)
{
    *os << c.name;
}

class TitleRuleTest : public PrintJobTest, public testing::WithParamInterface<CommentCase>
{ };

TEST_P(TitleRuleTest, titleIsTheLastCommentLine)
{
    RecordingDocument document;
    QString error;
    ASSERT_TRUE(printPuzzleFiles(document, {write("t.sud", GetParam().file)}, error));
    // The files hold no digits, so the title is the one text drawn. It is drawn even when empty,
    // at the centre, 510.
    EXPECT_EQ(document.recorder.calls.filter("text "), QStringList{GetParam().titleCall});
}

INSTANTIATE_TEST_SUITE_P(Cases, TitleRuleTest,
    testing::Values(CommentCase{"lastWins", "; First\r\n;  Second  \r\n", "text 420 -900 Second"},
        CommentCase{"emptyLastWins", "; First\r\n;\r\n", "text 510 -900 "},
        CommentCase{"afterData", ",,,\n; Late\n", "text 450 -900 Late"},
        CommentCase{"none", ",,,\n", "text 510 -900 "}),
    [](const testing::TestParamInfo<CommentCase> &info) { return std::string(info.param.name); });

TEST_F(PrintJobTest, fewerThanNineRowsPrintTheRestEmpty)
{
    RecordingDocument document;
    QString error;
    // Empty lines take up no row: the 2 lands in the second row, 80 below the first, although it
    // stands on the fourth line.
    ASSERT_TRUE(printPuzzleFiles(document, {write("short.sud", "\n1\n\n2\n")}, error));
    EXPECT_EQ(document.recorder.calls.filter("text "),
        (QStringList{"text 175 -160 1", "text 175 -240 2", "text 510 -900 "}));
}

TEST_F(PrintJobTest, missingFileAbandonsTheJobWithTheSystemsReason)
{
    QStringList files = writePuzzles(2);
    const QString missing = m_dir.filePath("missing.sud");
    files.insert(1, missing);
    RecordingDocument document;
    QString error;
    EXPECT_FALSE(printPuzzleFiles(document, files, error));
    EXPECT_EQ(error, QStringLiteral("Cannot open file \"%1\". No such file or directory").arg(missing));
    // Files are read one by one as they are drawn, so the first puzzle is already on the page when
    // the missing file is met. The document must then be abandoned, not ended.
    EXPECT_EQ(slotsAndPages(document.recorder.calls), "0");
    EXPECT_EQ(document.recorder.calls.last(), "abandon");
    EXPECT_FALSE(document.recorder.calls.contains("end"));

    // The next job starts afresh.
    RecordingDocument next;
    EXPECT_TRUE(printPuzzleFiles(next, writePuzzles(2), error));
}

TEST_F(PrintJobTest, folderIsNoPuzzleFile)
{
    const QString folder = m_dir.filePath("sub.sud");
    // On Linux a folder can be opened for reading and fails only at the first read, so a
    // successful open does not prove that there is a puzzle file.
    ASSERT_TRUE(QDir().mkdir(folder));
    RecordingDocument document;
    QString error;
    EXPECT_FALSE(printPuzzleFiles(document, {folder}, error));
    EXPECT_EQ(error, QStringLiteral("Cannot open file \"%1\". Is a directory").arg(folder));
}

TEST_F(PrintJobTest, unreadableFileGivesPermissionDenied)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file, so access cannot be denied";
    const QString file = write("locked.sud", "1");
    // The file still exists but its owner may not read it. The temporary folder can be removed all
    // the same, as deleting needs rights on the folder, not on the file.
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::WriteOwner));
    RecordingDocument document;
    QString error;
    EXPECT_FALSE(printPuzzleFiles(document, {file}, error));
    EXPECT_EQ(error, QStringLiteral("Cannot open file \"%1\". Permission denied").arg(file));
}

TEST_F(PrintJobTest, fifoAndDeviceAreRefusedWithoutWaiting)
{
    const QString fifo = m_dir.filePath("pipe.sud");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Opening a FIFO for reading blocks until a writer comes, and /dev/zero has no end. A job that
    // did not check the kind of file first would hang here rather than fail.
    for (const QString &file : {fifo, QStringLiteral("/dev/zero")}) {
        RecordingDocument document;
        QString error;
        EXPECT_FALSE(printPuzzleFiles(document, {write("first.sud", "1"), file}, error));
        EXPECT_EQ(error, QStringLiteral("Cannot open file \"%1\". Not a regular file").arg(file));
    }
}

// A document that draws nothing and keeps the longest text it was asked
// to measure or draw.
class MeasuringDocument final : public PrintDocument, public PageCanvas
{
public:
    qsizetype longestText = 0;

    bool begin(const QString &, QString &) override { return true; }
    // The document is its own canvas, so measuring and drawing update the same longestText.
    PageCanvas &canvas() override { return *this; }
    bool end(QString &) override { return true; }
    void abandon() override { }

    void setPenColor(const QColor &) override { }
    void setPenWidth(int) override { }
    void rectangle(int, int, int, int) override { }
    void moveTo(int, int) override { }
    void lineTo(int, int) override { }
    void setFontName(const QString &) override { }
    void setFontHeight(int) override { }
    int textWidth(const QString &text) override
    {
        longestText = std::max(longestText, text.size());
        // At 20 units a character, a column of 980 holds 49 characters. Even five million
        // characters measure 100 million, which still fits in an int.
        return 20 * static_cast<int>(text.size());
    }
    void textOut(int, int, const QString &text) override { longestText = std::max(longestText, text.size()); }
    void newPage() override { }
};

TEST_F(PrintJobTest, hugeTitleIsCutBeforeItIsMeasured)
{
    // Measuring a title of 60 MB took 12 s and 1.9 GB.
    MeasuringDocument document;
    QString error;
    ASSERT_TRUE(printPuzzleFiles(
        document, {write("long.sud", "; " + QByteArray(5000000, 'T') + "\r\n1\r\n")}, error));
    // Without this check, a job that handed over no text at all would pass.
    EXPECT_GT(document.longestText, 0);
    EXPECT_LE(document.longestText, 1000);
}

TEST_F(PrintJobTest, documentThatCannotBeginReadsNoFile)
{
    RecordingDocument document;
    document.failBegin = true;
    QString error;
    // The file is missing on purpose: had the job tried to read it, the error would name the file.
    // After a failed begin, neither end nor abandon is called.
    EXPECT_FALSE(printPuzzleFiles(document, {m_dir.filePath("missing.sud")}, error));
    EXPECT_EQ(error, "cannot begin");
    EXPECT_TRUE(document.recorder.calls.isEmpty());
}

} // namespace
