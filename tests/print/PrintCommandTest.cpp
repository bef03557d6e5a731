#include "QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstring>
#include <vector>

#include <sys/resource.h>

// gridvane-cli print --pdf, checked with poppler's pdfinfo and pdftotext.

namespace {

struct Word
{
    int page; // from 1
    QString text;
    double left, top, right, bottom; // in mm from the page's top-left corner
};

struct ToolRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

// fileSizeLimit > 0 runs the program with that limit on the size of the
// files it writes, so that every longer write fails as on a full disk (also
// for root); the signal of such a write is ignored, so that it fails with
// EFBIG.
ToolRun runTool(const QString &program, const QStringList &args, rlim_t fileSizeLimit = 0)
{
    QProcess process;
    if (fileSizeLimit > 0) {
        // The modifier runs in the child between fork and exec, so the limit and the ignored
        // signal hold for the tool alone and not for the test process. An ignored signal stays
        // ignored across exec.
        process.setChildProcessModifier([fileSizeLimit] {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            // Only the soft limit changes. The hard limit read above is handed back as it was,
            // because setrlimit refuses a soft limit above the hard one.
            limit.rlim_cur = fileSizeLimit;
            setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
    process.start(program, args);
    process.waitForFinished(60000);
    ToolRun run;
    // The exit code means nothing after a crash, so -1 stands for it; a normal exit gives 0 to
    // 255.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

std::vector<Word> wordsOf(const QString &pdf)
{
    const QString html = runTool("pdftotext", {"-bbox", pdf, "-"}).out;
    static const QRegularExpression Tag(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<Word> words;
    int page = 0;
    const double mm = 25.4 / 72;
    for (const QRegularExpressionMatch &m : Tag.globalMatch(html)) {
        if (m.captured(0).startsWith("<page")) {
            ++page;
            continue;
        }
        words.push_back({page, m.captured(5), m.captured(1).toDouble() * mm, m.captured(2).toDouble() * mm,
            m.captured(3).toDouble() * mm, m.captured(4).toDouble() * mm});
    }
    return words;
}

class PrintCommandTest : public testing::Test
{
protected:
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        // EXPECT and not ASSERT, because ASSERT can stand only in a function that returns void.
        // The file is flushed and closed when it goes out of scope, before the caller can pass the
        // path on.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Puzzle k has the digit 1 at the top left and k at the bottom right.
    QStringList writePuzzles(int count)
    {
        QStringList names;
        for (int k = 1; k <= count; ++k) {
            // Eight commas separate nine fields. With seven empty rows between the first and the
            // last, the puzzle has its full nine rows.
            QByteArray bytes = "; Sheet-" + QByteArray::number(k) + "\r\n1,,,,,,,,\r\n";
            bytes += QByteArray(",,,,,,,,\r\n").repeated(7);
            bytes += ",,,,,,,," + QByteArray::number(k) + "\r\n";
            names << write(QStringLiteral("p%1.sud").arg(k), bytes);
        }
        return names;
    }

    ToolRun print(const QStringList &args, rlim_t fileSizeLimit = 0)
    {
        return runTool(GRIDVANE_CLI, QStringList{"print"} + args, fileSizeLimit);
    }

    // GoogleTest builds a new fixture for each test, so the folder starts empty; the tests that
    // list its PDFs rely on this.
    QTemporaryDir m_dir;
};

TEST_F(PrintCommandTest, sevenFilesMakeTwoA4Pages)
{
    const QString pdf = m_dir.filePath("out.pdf");
    const ToolRun run = print(QStringList{"--pdf", pdf} + writePuzzles(7));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, "");
    const QString info = runTool("pdfinfo", {pdf}).out;
    EXPECT_TRUE(info.contains(QRegularExpression(R"(Pages:\s+2\n)"))) << info.toStdString();
    // A4 is 595.28 x 841.89 points, so both a rounded and a cut height are accepted, with or
    // without decimals.
    EXPECT_TRUE(info.contains(QRegularExpression(R"(Page size:\s+595(\.\d+)? x 84[12](\.\d+)? pts \(A4\))")))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(R"(Title:\s+p1\n)"))) << info.toStdString();
}

struct Placement
{
    const char *name;
    int page;
    QString text;
    double centreX; // mm from the left edge
    double top; // mm from the top edge
    double height; // of the character cell, mm
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Placement. Without it a failing case would be shown as raw bytes.
void PrintTo(const Placement &c, std::ostream *os)
{
    *os << c.name;
}

// WithParamInterface adds just the parameter; TestWithParam would bring in testing::Test a second
// time, next to the one from PrintCommandTest.
class PlacementTest : public PrintCommandTest, public testing::WithParamInterface<Placement>
{ };

TEST_P(PlacementTest, textSitsWhereTheSheetPutsIt)
{
    const QString pdf = m_dir.filePath("out.pdf");
    ASSERT_EQ(print(QStringList{"--pdf", pdf} + writePuzzles(7)).exitCode, 0);
    const Placement &c = GetParam();
    std::vector<Word> found;
    for (const Word &w : wordsOf(pdf)) {
        if (w.page == c.page && w.text == c.text)
            found.push_back(w);
    }
    // A case needs a text that occurs once on its page. Every puzzle has a 1 at the top left, so
    // that digit is looked for on page 2, where puzzle 7 stands alone.
    ASSERT_EQ(found.size(), 1u) << "words \"" << c.text.toStdString() << "\" on page " << c.page;
    const Word &w = found.front();
    // Centres are compared because a word's left edge depends on the width of its glyphs. For slot
    // 1 the grid starts at 15 + 98 = 113 mm and its ninth cell at 113 + 64 = 177, so the centre is
    // 181; the digit's top is 15 + 64 + 1 = 80.
    EXPECT_NEAR((w.left + w.right) / 2, c.centreX, 0.5);
    EXPECT_NEAR(w.top, c.top, 0.5);
    EXPECT_NEAR(w.bottom - w.top, c.height, 0.5);
}

// Grids start 15 mm from the page's edges, 98 mm apart across and 92 mm
// down; cells are 8 mm, digits start 1 mm below a cell's top and titles
// 3 mm below the grid.
INSTANTIATE_TEST_SUITE_P(Cases, PlacementTest,
    testing::Values(Placement{"digitTopLeftCell", 2, "1", 19, 16, 6.4},
        Placement{"digitBottomRightOfSlot1", 1, "2", 181, 80, 6.4},
        Placement{"digitBottomRightOfSlot2", 1, "3", 83, 172, 6.4},
        Placement{"digitBottomRightOfSlot4", 1, "5", 83, 264, 6.4},
        Placement{"digitBottomRightOfSlot5", 1, "6", 181, 264, 6.4},
        Placement{"seventhInSlot0OfPageTwo", 2, "7", 83, 80, 6.4},
        Placement{"titleOfSlot0", 1, "Sheet-1", 51, 90, 4},
        Placement{"titleOfSlot3", 1, "Sheet-4", 149, 182, 4},
        Placement{"titleOnPageTwo", 2, "Sheet-7", 51, 90, 4}),
    [](const testing::TestParamInfo<Placement> &info) { return std::string(info.param.name); });

// A title wider than its 98 mm column ends in "…" inside it, in the face
// really used; the title beside it prints as it is.
TEST_F(PrintCommandTest, longTitleEndsInsideItsColumn)
{
    const QString pdf = m_dir.filePath("out.pdf");
    const QStringList files{write("short.sud", "; Sheet-1\r\n1\r\n"),
        write(
            "long.sud", "; A title far too long for its column, which goes on and on to the edge\r\n2\r\n")};
    ASSERT_EQ(print(QStringList{"--pdf", pdf} + files).exitCode, 0);
    std::vector<Word> longTitle;
    for (const Word &w : wordsOf(pdf)) {
        // Titles have their top at 15 + 72 + 3 = 90 mm. The short title is centred on 51 mm and so
        // starts left of it, which keeps it out of this list.
        if (w.top > 89 && w.top < 91 && w.left > 51)
            longTitle.push_back(w);
        if (w.text == "Sheet-1") {
            EXPECT_NEAR((w.left + w.right) / 2, 51, 0.5);
        }
    }
    ASSERT_GT(longTitle.size(), 3u);
    EXPECT_EQ(longTitle.front().text, "A");
    EXPECT_TRUE(longTitle.back().text.endsWith(u'…')) << longTitle.back().text.toStdString();
    // The right column runs from 100 mm to 198 mm; the title is centred in it.
    EXPECT_GE(longTitle.front().left, 100);
    EXPECT_LE(longTitle.back().right, 198);
    EXPECT_NEAR((longTitle.front().left + longTitle.back().right) / 2, 149, 0.5);
}

int pageCount(const QString &pdf)
{
    const QRegularExpressionMatch m
        = QRegularExpression(R"(Pages:\s+(\d+)\n)").match(runTool("pdfinfo", {pdf}).out);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The words on the page inside the box (in mm from the page's top-left
// corner), left to right and top to bottom, joined by spaces.
QString wordsIn(
    const std::vector<Word> &words, int page, double left, double top, double right, double bottom)
{
    std::vector<Word> inside;
    for (const Word &w : words) {
        if (w.page == page && w.left >= left && w.right <= right && w.top >= top && w.bottom <= bottom)
            inside.push_back(w);
    }
    std::sort(inside.begin(), inside.end(), [](const Word &a, const Word &b) {
        return std::abs(a.top - b.top) > 0.5 ? a.top < b.top : a.left < b.left;
    });
    QStringList texts;
    for (const Word &w : inside)
        texts << w.text;
    return texts.join(u' ');
}

// generate --pdf --solutions: after the sheets, pages headed "Solutions"
// with the solved grids, twenty to a page, in 4 mm cells from 15 mm and
// 25 mm, 44 mm apart across and 50 mm down, each titled as its sheet.
TEST_F(PrintCommandTest, generateWithSolutionsPrintsThemAfterTheSheets)
{
    const QStringList options{"--count", "21", "--seed", "3", "--level", "easy"};
    const ToolRun lines = runTool(GRIDVANE_CLI, QStringList{"generate"} + options);
    ASSERT_EQ(lines.exitCode, 0) << lines.err.toStdString();
    const QString puzzles = m_dir.filePath("puzzles.txt");
    write("puzzles.txt", lines.out.toLatin1());
    const ToolRun checked = runTool(GRIDVANE_CLI, {"check", "--lines", puzzles});
    const QStringList checks = checked.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(checks.size(), 21) << checked.out.toStdString();

    const QString plain = m_dir.filePath("plain.pdf");
    ASSERT_EQ(
        runTool(GRIDVANE_CLI, QStringList{"generate"} + options + QStringList{"--pdf", plain}).exitCode, 0);
    EXPECT_EQ(pageCount(plain), 4);
    const QString pdf = m_dir.filePath("out.pdf");
    const ToolRun run
        = runTool(GRIDVANE_CLI, QStringList{"generate"} + options + QStringList{"--pdf", pdf, "--solutions"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, "");
    // Four pages of sheets, and twenty solutions, then one.
    ASSERT_EQ(pageCount(pdf), 6);

    const std::vector<Word> words = wordsOf(pdf);
    for (const int page : {5, 6}) {
        const auto heading = std::find_if(words.begin(), words.end(),
            [&](const Word &w) { return w.page == page && w.text == "Solutions"; });
        ASSERT_NE(heading, words.end()) << page;
        EXPECT_NEAR(heading->left, 15, 0.5);
        EXPECT_NEAR(heading->top, 15, 0.5);
        EXPECT_NEAR(heading->bottom - heading->top, 5, 0.5);
    }
    for (int k = 0; k < 21; ++k) {
        const double sheetX = 15 + 98 * (k % 6 % 2);
        const double sheetY = 15 + 92 * (k % 6 / 2);
        const QString sheetTitle
            = wordsIn(words, 1 + k / 6, sheetX - 14, sheetY + 74, sheetX + 86, sheetY + 80);
        EXPECT_TRUE(sheetTitle.endsWith(QStringLiteral(" · %1").arg(k + 1))) << sheetTitle.toStdString();

        const int page = 5 + k / 20;
        const double x0 = 15 + 44 * (k % 20 % 4);
        const double y0 = 25 + 50 * (k % 20 / 4);
        // Each cell's digit, row by row: the solution that check finds.
        QString digits;
        for (int j = 0; j < 9; ++j) {
            for (int i = 0; i < 9; ++i) {
                const double cellX = x0 + 4 * i;
                const double cellY = y0 + 4 * j;
                digits += wordsIn(words, page, cellX, cellY + 0.2, cellX + 4, cellY + 4);
            }
        }
        EXPECT_EQ(digits, checks[k].section(u'\t', 2, 2)) << "solution " << k + 1;
        EXPECT_EQ(wordsIn(words, page, x0, y0 + 37, x0 + 36, y0 + 41), sheetTitle) << "solution " << k + 1;
    }
}

TEST_F(PrintCommandTest, unreadableFileLeavesNoPdf)
{
    QStringList files = writePuzzles(3);
    const QString missing = m_dir.filePath("missing.sud");
    // Two good files come first, so the failure is met after puzzles that could be printed.
    files.insert(2, missing);
    const QString pdf = m_dir.filePath("out.pdf");
    const ToolRun run = print(QStringList{"--pdf", pdf} + files);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err,
        QStringLiteral("gridvane-cli: Cannot open file \"%1\". No such file or directory\n").arg(missing));
    EXPECT_FALSE(QFile::exists(pdf));
    // The second star and the Hidden flag also catch a temporary file beside the target, with a
    // suffix after .pdf or a leading dot.
    EXPECT_EQ(QDir(m_dir.path()).entryList({"*.pdf*"}, QDir::Files | QDir::Hidden), QStringList{});
}

TEST_F(PrintCommandTest, failedPrintKeepsTheEarlierPdf)
{
    const QString pdf = write("out.pdf", "earlier");
    const ToolRun run = print({"--pdf", pdf, m_dir.filePath("missing.sud")});
    EXPECT_EQ(run.exitCode, 2);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "earlier");
}

TEST_F(PrintCommandTest, fullDiskLeavesNoTruncatedPdf)
{
    const QStringList files = writePuzzles(7);
    const QString pdf = write("out.pdf", "earlier");
    const QString whole = m_dir.filePath("whole.pdf");
    // A run without a limit gives the size of the whole PDF. Half of it then makes the second run
    // fail partway, however large the PDF turns out.
    ASSERT_EQ(print(QStringList{"--pdf", whole} + files).exitCode, 0);
    const qint64 wholeSize = QFileInfo(whole).size();
    ASSERT_GT(wholeSize, 2000);
    // Otherwise the listing at the end would find this file next to out.pdf.
    ASSERT_TRUE(QFile::remove(whole));

    const ToolRun run = print(QStringList{"--pdf", pdf} + files, static_cast<rlim_t>(wholeSize / 2));
    EXPECT_EQ(run.exitCode, 2);
    // The limit applies to regular files and not to pipes, so the message still arrives in full on
    // stderr.
    EXPECT_EQ(run.err,
        QStringLiteral("gridvane-cli: Cannot create file \"%1\". %2\n")
            .arg(pdf, QString::fromLocal8Bit(std::strerror(EFBIG))));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "earlier");
    EXPECT_EQ(QDir(m_dir.path()).entryList({"*.pdf*"}, QDir::Files | QDir::Hidden), QStringList{"out.pdf"});
}

TEST_F(PrintCommandTest, pdfInAMissingFolderIsReported)
{
    const QString pdf = m_dir.filePath("no/such/out.pdf");
    const ToolRun run = print(QStringList{"--pdf", pdf} + writePuzzles(1));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err,
        QStringLiteral("gridvane-cli: Cannot create file \"%1\". No such file or directory\n").arg(pdf));
}

struct UsageCase
{
    const char *name;
    QStringList args;
    QString problem;
};

void PrintTo(const UsageCase &c, std::ostream *os)
{
    *os << c.name;
}

class PrintUsageTest : public PrintCommandTest, public testing::WithParamInterface<UsageCase>
{ };

TEST_P(PrintUsageTest, badCommandLineShowsTheUsage)
{
    const ToolRun run = print(GetParam().args);
    EXPECT_EQ(run.exitCode, 2);
    // Only the start is compared, so the usage text itself can change without touching the cases.
    EXPECT_TRUE(run.err.startsWith("gridvane-cli: " + GetParam().problem + "\nUsage: "))
        << run.err.toStdString();
}

// The tests create neither a.sud nor out.pdf: the arguments must be refused before a missing file
// is noticed.
INSTANTIATE_TEST_SUITE_P(Cases, PrintUsageTest,
    testing::Values(UsageCase{"noPdf", {"a.sud"}, "print needs --pdf OUT.pdf"},
        UsageCase{"pdfWithoutName", {"--pdf"}, "--pdf needs the name of the PDF file"},
        UsageCase{"noFile", {"--pdf", "out.pdf"}, "print needs at least one FILE"},
        UsageCase{"unknownOption", {"--pdf", "out.pdf", "--color", "a.sud"}, "unknown option --color"}),
    [](const testing::TestParamInfo<UsageCase> &info) { return std::string(info.param.name); });

} // namespace
