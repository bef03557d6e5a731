// gridvane-cli generate: its lines, files and sheets, and its end when a
// range cannot be filled.
#include "CliFixture.h"

#include "cli/TechniqueNames.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs "gridvane-cli COMMAND" with args.
class Generate : public CliFixture
{
protected:
    // Hides the base class's Run, so a call that also passes input has to name CliFixture::Run, as
    // hardestTechniques does.
    CliResult Run(const QString &command, const QStringList &args)
    {
        return CliFixture::Run(QStringList{command} + args);
    }

    // The hardest technique of each puzzle of generate's lines, as rate
    // --lines names it.
    QList<QByteArray> hardestTechniques(const QByteArray &generated)
    {
        QByteArray puzzles;
        // Trimming drops the last newline, which would otherwise give an empty extra line. The
        // first 81 characters are the cells; the tab and generate's own rating are cut off, so
        // rate judges the bare puzzle.
        for (const QByteArray &line : generated.trimmed().split('\n'))
            puzzles += line.left(81) + '\n';
        QList<QByteArray> techniques;
        for (const QByteArray &line : CliFixture::Run({"rate", "--lines"}, puzzles).out.trimmed().split('\n'))
            techniques.push_back(line.split('\t').value(3));
        return techniques;
    }
};

TEST_F(Generate, linesHoldPuzzleAndRatingAndDependOnTheSeedAlone)
{
    const CliResult result = Run("generate", {"--count", "4", "--seed", "5", "--jobs", "1"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    const QRegularExpression line(QStringLiteral("^[1-9.]{81}\t[0-9]+\\.[0-9]$"));
    const QList<QByteArray> lines = result.out.split('\n');
    // Four lines that each end in a newline split into five parts, the last one empty. This has to
    // be an ASSERT because the loop below indexes the first four.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines.last(), "");
    for (qsizetype i = 0; i < 4; ++i)
        EXPECT_TRUE(line.match(QString::fromLatin1(lines[i])).hasMatch()) << lines[i].data();

    // Another number of threads and the other way of writing values must give the same bytes, so
    // the order of the lines is compared too.
    EXPECT_EQ(Run("generate", {"--count=4", "--seed=5", "--jobs=3"}).out, result.out);
    // Guards against a seed that is read but ignored, which the comparison above would not notice.
    EXPECT_NE(Run("generate", {"--count", "4", "--seed", "6"}).out, result.out);
}

TEST_F(Generate, levelAndSymmetryAreKept)
{
    const CliResult result
        = Run("generate", {"--count", "3", "--level", "hard", "--symmetry", "mirror", "--seed", "9"});
    EXPECT_EQ(result.exitCode, 0);
    for (const QByteArray &line : result.out.trimmed().split('\n')) {
        // The cells take positions 0 to 80 and the tab 81, so the rating starts at 82.
        const double rating = line.mid(82).toDouble();
        EXPECT_GE(rating, 2.6) << line.data();
        EXPECT_LE(rating, 4.4) << line.data();
        for (int row = 0; row < 9; ++row) {
            for (int col = 0; col < 9; ++col)
                EXPECT_EQ(line[row * 9 + col] == '.', line[row * 9 + 8 - col] == '.') << line.data();
        }
    }
}

TEST_F(Generate, sudFilesAndSheetsMatchTheLines)
{
    // The seed is fixed here because each run below must produce the same two puzzles for their
    // outputs to be comparable.
    const QStringList options{"--count", "2", "--level", "easy", "--seed", "11"};
    const QList<QByteArray> lines = Run("generate", options).out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2);

    ASSERT_EQ(Run("generate", options + QStringList{"--sud", "set"}).exitCode, 0);
    for (int i = 0; i < 2; ++i) {
        const QByteArray &line = lines[i];
        // The middle dot is expected as the single byte B7, not as the two bytes of UTF-8. A first
        // puzzle rated 1.5 would give "; Easy 1.5 \xb7 1" and a CRLF.
        QByteArray expected = "; Easy " + line.mid(82) + " \xb7 " + QByteArray::number(i + 1) + "\r\n";
        for (int row = 0; row < 9; ++row) {
            for (int col = 0; col < 9; ++col) {
                const char cell = line[row * 9 + col];
                // The comma goes before each cell but the first, and an empty cell adds nothing
                // after it, so a row always has eight commas: "..3......" becomes ",,3,,,,,,".
                if (col > 0)
                    expected += ',';
                if (cell != '.')
                    expected += cell;
            }
            expected += "\r\n";
        }
        EXPECT_EQ(read(QStringLiteral("set/puzzle-00%1.sud").arg(i + 1)), expected);
    }

    // The sheets are those of print --pdf on the files, up to the time of
    // writing.
    ASSERT_EQ(Run("generate", options + QStringList{"--pdf", "generated.pdf"}).exitCode, 0);
    // Reads the files that the --sud run above wrote, so it has to come after it.
    ASSERT_EQ(Run("print", {"--pdf", "printed.pdf", "set/puzzle-001.sud", "set/puzzle-002.sud"}).exitCode, 0);
    const QRegularExpression date(QStringLiteral("/CreationDate \\([^)]*\\)"));
    // Latin-1 maps each byte to one character, so the binary parts of the PDF survive the
    // conversion and the comparison is still byte for byte.
    const QString generated = QString::fromLatin1(read("generated.pdf")).remove(date);
    const QString printed = QString::fromLatin1(read("printed.pdf")).remove(date);
    // Two files that are missing or empty could also compare equal; the size check rules that out.
    EXPECT_GT(generated.size(), 1000);
    EXPECT_EQ(generated, printed);
}

TEST_F(Generate, pdfDashGoesToStandardOutputAsForPrint)
{
    // The list ends with --pdf on purpose: whatever each run appends becomes its value.
    const QStringList options{"--count", "2", "--seed", "11", "--pdf"};
    ASSERT_EQ(Run("generate", options + QStringList{"generated.pdf"}).exitCode, 0);
    const CliResult result = Run("generate", options + QStringList{"-"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    const QRegularExpression date(QStringLiteral("/CreationDate \\([^)]*\\)"));
    EXPECT_EQ(QString::fromLatin1(result.out).remove(date),
        QString::fromLatin1(read("generated.pdf")).remove(date));
    // A dash taken as an ordinary file name would leave a file called "-" in the working folder.
    EXPECT_FALSE(QFile::exists(m_dir.filePath("-")));
}

// A link in the folder, even one that leads nowhere yet, never sends a
// puzzle file elsewhere, and no file is replaced.
TEST_F(Generate, sudFilesAreNewFilesInTheFolderItself)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("set"));
    // The target is relative to the link's own folder, so writing through the link would create
    // outside.sud beside set, which is where the check below looks.
    ASSERT_TRUE(QFile::link("../outside.sud", m_dir.filePath("set/puzzle-002.sud")));
    const CliResult linked = Run("generate", {"--count", "3", "--seed", "1", "--sud", "set"});
    EXPECT_EQ(linked.exitCode, 2);
    EXPECT_EQ(linked.err, "gridvane-cli: cannot write set/puzzle-002.sud: File exists\n");
    EXPECT_FALSE(QFile::exists(m_dir.filePath("outside.sud")));
    // Files written before the failure stay, and the command stops at the first one it cannot
    // write: 001 is there, 003 is not.
    EXPECT_TRUE(QFile::exists(m_dir.filePath("set/puzzle-001.sud")));
    EXPECT_FALSE(QFile::exists(m_dir.filePath("set/puzzle-003.sud")));

    // Replaces the contents left by the first run, so that an overwritten file could be told from
    // an untouched one.
    write("set/puzzle-001.sud", "mine");
    EXPECT_EQ(Run("generate", {"--count", "1", "--seed", "1", "--sud", "set"}).exitCode, 2);
    EXPECT_EQ(read("set/puzzle-001.sud"), "mine");
}

TEST_F(Generate, rangeTooNarrowSaysHowManyWereFound)
{
    const CliResult result = Run("generate", {"--rating", "1.0-1.0", "--seed", "1"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
        "gridvane-cli: found only 0 of 1 puzzles rated 1.0-1.0 in 12000 attempts; the range is too narrow or "
        "too hard\n");
}

TEST_F(Generate, byTechniqueKeepsPuzzlesWhoseHardestStepIsIt)
{
    const CliResult result
        = Run("generate", {"--technique", "x-wing", "--count", "3", "--seed", "4", "--jobs", "1"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(hardestTechniques(result.out), QList<QByteArray>({"X-Wing", "X-Wing", "X-Wing"}));
    // The English name in any case, and any number of threads, give the
    // same puzzles.
    for (const QStringList &options : {QStringList{"--technique", "X-Wing", "--jobs", "4"},
             QStringList{"--technique=X WING", "--jobs", "9"}})
        EXPECT_EQ(Run("generate", options + QStringList{"--count", "3", "--seed", "4"}).out, result.out)
            << options.join(' ').toStdString();

    const CliResult chains = Run("generate", {"--technique", "w-wing", "--count", "2", "--seed", "4"});
    EXPECT_EQ(chains.exitCode, 0);
    EXPECT_EQ(hardestTechniques(chains.out), QList<QByteArray>({"W-Wing", "W-Wing"}));
}

// The techniques to choose from, in the order of the technique table, each
// with its short form, rating, level and English name; the one the solver
// does not look for left out.
TEST_F(Generate, techniqueListNamesEachTechniqueOnce)
{
    const CliResult result = Run("generate", {"--technique", "list"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    const QList<QByteArray> lines = result.out.split('\n');
    ASSERT_GT(lines.size(), 40);
    EXPECT_EQ(lines.first(), "full-house\t1.0\teasy\tFull House");
    EXPECT_TRUE(lines.contains("x-wing\t3.2\thard\tX-Wing"));
    EXPECT_TRUE(lines.contains("x-chain\t6.6\textreme\tX-Chain"));
    EXPECT_FALSE(result.out.contains("Direct Claiming"));
    EXPECT_EQ(lines.last(), "");
    // Leaves out the empty part after the last newline, which would have one field and fail the
    // count of four.
    for (const QByteArray &line : lines.mid(0, lines.size() - 1)) {
        const QList<QByteArray> fields = line.split('\t');
        ASSERT_EQ(fields.size(), 4) << line.data();
        EXPECT_EQ(techniqueNamed(fields[0].toStdString()), techniqueNamed(fields[3].toStdString()))
            << line.data();
    }
}

TEST_F(Generate, techniqueTooRareSaysHowManyWereFound)
{
    const CliResult result = Run("generate", {"--technique", "full-house", "--seed", "1"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
        "gridvane-cli: found only 0 of 1 puzzles whose hardest step is Full House in 12000 attempts; the "
        "technique is too rare\n");
}

struct UsageCase
{
    const char *name;
    QStringList args;
    // The text between "gridvane-cli: " and the line break before "Usage: ", without either.
    QByteArray problem;
};

void PrintTo(const UsageCase &c, std::ostream *os)
{
    *os << c.name;
}

// Generate already derives from the fixture that TEST_F uses, so only the parameter interface is
// added; TestWithParam would bring in a second testing::Test base.
class GenerateUsage : public Generate, public testing::WithParamInterface<UsageCase>
{ };

TEST_P(GenerateUsage, badCommandLineNamesTheProblem)
{
    const CliResult result = Run("generate", GetParam().args);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    // The line break and "Usage: " are part of the prefix, so the problem must match to its end,
    // while the usage text itself is left open.
    EXPECT_TRUE(result.err.startsWith("gridvane-cli: " + GetParam().problem + "\nUsage: "))
        << result.err.data();
}

// 2147483648 is one more than the largest count allowed. Where two options clash, the message
// names them in a fixed order: --rating before --technique is still reported as "--technique and
// --rating". In the unknownOption row the reader stops at --fast and does not go on to complain
// about the 1.
INSTANTIATE_TEST_SUITE_P(Cases, GenerateUsage,
    testing::Values(
        UsageCase{"countZero", {"--count", "0"}, "--count needs a whole number from 1 to 2147483647"},
        UsageCase{"countBeyondTheLimit", {"--count", "2147483648"},
            "--count needs a whole number from 1 to 2147483647"},
        UsageCase{
            "unknownLevel", {"--level", "fiendish"}, "--level needs easy, medium, hard, expert or extreme"},
        UsageCase{"ratingUpsideDown", {"--rating", "6.4-4.5"}, "--rating needs MIN-MAX, such as 4.5-6.4"},
        UsageCase{"ratingTwoDecimals", {"--rating", "4.55-6.4"}, "--rating needs MIN-MAX, such as 4.5-6.4"},
        UsageCase{"levelAndRating", {"--level", "hard", "--rating", "3.0-4.0"},
            "--level and --rating do not go together"},
        UsageCase{"unknownTechnique", {"--technique", "x-wings"},
            "--technique needs the name of a technique, such as x-wing; --technique list prints them"},
        UsageCase{"techniqueNotLookedFor", {"--technique", "direct-claiming"},
            "--technique: no puzzle's hardest step is Direct Claiming, which the solver does not look for"},
        UsageCase{"techniqueAndLevel", {"--technique", "x-wing", "--level", "hard"},
            "--technique and --level do not go together"},
        UsageCase{"techniqueAndRating", {"--rating", "3.0-4.0", "--technique", "x-wing"},
            "--technique and --rating do not go together"},
        UsageCase{"techniqueListAndLevel", {"--technique", "list", "--level", "hard"},
            "--technique and --level do not go together"},
        UsageCase{"unknownSymmetry", {"--symmetry", "spiral"},
            "--symmetry needs none, rotate180, rotate90, mirror or diagonal"},
        UsageCase{"seedNotANumber", {"--seed", "abc"},
            "--seed needs a whole number from 0 to 18446744073709551615"},
        UsageCase{"sudAndPdf", {"--sud", "a", "--pdf", "b.pdf"}, "--sud and --pdf do not go together"},
        UsageCase{"solutionsWithoutPdf", {"--solutions"}, "--solutions needs --pdf"},
        UsageCase{"solutionsWithSud", {"--sud", "a", "--solutions"}, "--solutions needs --pdf"},
        UsageCase{
            "solutionsWithAValue", {"--solutions=yes", "--pdf", "b.pdf"}, "unknown option --solutions=yes"},
        UsageCase{"valueMissing", {"--count"}, "--count needs a value"},
        UsageCase{"unknownOption", {"--fast", "1"}, "unknown option --fast"},
        UsageCase{"fileName", {"out.txt"}, "generate takes no out.txt"}),
    [](const testing::TestParamInfo<UsageCase> &info) { return std::string(info.param.name); });

} // namespace
