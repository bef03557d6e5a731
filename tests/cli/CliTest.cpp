// Runs the built gridvane-cli on small puzzle files and compares its
// standard output, standard error and exit status exactly.
#include "CliFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs the built program on puzzle files, on lines of 81 characters, on devices and FIFOs and on
// wrong command lines, and compares its output and exit status with expected text. Most of the
// expectations are put together from the boards and messages defined at the top. Tests usually
// write their inputs into the fixture's folder and then call Run; those that need their own
// redirection, environment, shell, timing or program path drive a QProcess themselves. Status 2
// stands for failed input, output or usage, 1 for a puzzle left unsolved, 0 for success.
const QByteArray UsageText = "Usage: gridvane-cli solve [--marks] FILE...\n"
                             "       gridvane-cli solve --lines [--jobs N] [FILE|-]\n"
                             "       gridvane-cli check FILE...\n"
                             "       gridvane-cli check --lines [--jobs N] [FILE|-]\n"
                             "       gridvane-cli rate --lines [--jobs N] [FILE|-]\n"
                             "       gridvane-cli explain FILE | --line PUZZLE81\n"
                             "       gridvane-cli generate [--count N]\n"
                             "                [--level LEVEL | --rating MIN-MAX | --technique NAME]\n"
                             "                [--symmetry S] [--seed S] [--jobs N]\n"
                             "                [--sud FOLDER | --pdf OUT.pdf [--solutions]]\n"
                             "       gridvane-cli generate --technique list\n"
                             "       gridvane-cli print --pdf OUT.pdf FILE...\n";

// A solved grid, row by row.
const QByteArray SolvedRows = "5,8,7,3,2,4,1,9,6\n"
                              "3,4,6,9,7,1,2,8,5\n"
                              "9,1,2,5,6,8,4,7,3\n"
                              "7,2,8,6,3,9,5,4,1\n"
                              "6,5,4,7,1,2,9,3,8\n"
                              "1,9,3,8,4,5,7,6,2\n"
                              "8,7,5,1,9,6,3,2,4\n"
                              "4,3,1,2,8,7,6,5,9\n"
                              "2,6,9,4,5,3,8,1,7\n";
// The grid of SolvedRows without its commas and line ends; the two must be changed together.
const QByteArray SolvedLine
    = "587324196346971285912568473728639541654712938193845762875196324431287659269453817";

// A full grid counts one round too, not zero. The leading blanks belong to the line, and boardLine
// relies on them to tell it from a board row.
const QByteArray SolvedInOneRound = "  Solution found: 1 rounds, 0 tries, 0 back steps\n";

// Row 1 holds 1 to 8 and column 9 holds a 9, so the last cell of row 1 has no
// candidate, though no digit conflicts with another.
const QByteArray DeadCellFile = "1,2,3,4,5,6,7,8,\r\n,,,,,,,,9\r\n";
// DeadCellFile as the program prints it: its two rows are filled up to nine rows of nine fields,
// and CR LF becomes LF.
const QByteArray DeadCellRows = "1,2,3,4,5,6,7,8,\n"
                                ",,,,,,,,9\n"
                                ",,,,,,,,\n"
                                ",,,,,,,,\n"
                                ",,,,,,,,\n"
                                ",,,,,,,,\n"
                                ",,,,,,,,\n"
                                ",,,,,,,,\n"
                                ",,,,,,,,\n";

using Cli = CliFixture;

TEST_F(Cli, solvedFilePrintsStatusCommentAndBoard)
{
    // CR LF is accepted on input while the output has LF alone. The comment line is printed
    // between the status line and the board.
    QByteArray file = "; Full grid\r\n" + SolvedRows;
    file.replace("\n", "\r\n");
    write("full.sud", file);
    const CliResult result = Run({"solve", "full.sud"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, SolvedInOneRound + "; Full grid\n" + SolvedRows);
    EXPECT_EQ(result.err, "");
}

TEST_F(Cli, boardShowsWhatTheRunWroteBack)
{
    // The last cell of row 1 is empty and 05 stands for 5: the run fills the
    // cell and writes every value back as its digit.
    QByteArray file = SolvedRows;
    // Takes the 6 from the end of row 1 but leaves the comma before it, so the ninth field is
    // there and empty.
    file.replace("5,8,7,3,2,4,1,9,6\n", "05,8,7,3,2,4,1,9,\n");
    write("one.sud", file);
    const CliResult result = Run({"solve", "--marks", "one.sud"});
    EXPECT_EQ(result.exitCode, 0);
    // --marks adds nine more rows after the board, one number per cell: 3 where the file gave a
    // digit, 6 in the one cell the run filled.
    EXPECT_EQ(result.out,
        SolvedInOneRound + SolvedRows + "3,3,3,3,3,3,3,3,6\n"
            + QByteArray("3,3,3,3,3,3,3,3,3\n").repeated(8));
    EXPECT_EQ(result.err, "");
}

TEST_F(Cli, erroneousPuzzleKeepsTextsAsRead)
{
    write("twice.sud", "; Two fives\n05,,5\n");
    const CliResult result = Run({"solve", "--marks", "twice.sud"});
    EXPECT_EQ(result.exitCode, 1);
    // No run takes place here, so 05 is not rewritten as 5 as in the test above. The marks are 3
    // for the two cells read, in columns 1 and 3, and 0 for the empty ones.
    EXPECT_EQ(result.out,
        " Puzzle is erroneous!\n; Two fives\n05,,5,,,,,,\n" + QByteArray(",,,,,,,,\n").repeated(8)
            + "3,0,3,0,0,0,0,0,0\n" + QByteArray("0,0,0,0,0,0,0,0,0\n").repeated(8));
    EXPECT_EQ(result.err, "");
}

// A number outside 1-9 gets one answer from every command that reads
// puzzle files: erroneous, exit status 1, and the cell named.
struct ErroneousCase
{
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits and underscores only.
    const char *name;
    QStringList args;
    // The commands differ in where the message goes: check writes it to standard output, explain
    // to standard error, and solve prints the board on standard output and the message on standard
    // error.
    QByteArray out;
    QByteArray err;
};

class CliErroneous : public CliFixture, public testing::WithParamInterface<ErroneousCase>
{ };

TEST_P(CliErroneous, numberOutsideOneToNineIsErroneous)
{
    write("twelve.sud", "12\n");
    // Comment and blank lines are not rows: 1,2,3 is row 1 and the line after the blank one is row
    // 2. Four commas put -5 into column 5, hence r2c5 in the messages.
    write("minus.sud", "; Minus five\n1,2,3\n\n,,,,-5\n");
    const CliResult result = Run(GetParam().args);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, GetParam().out);
    EXPECT_EQ(result.err, GetParam().err);
}

// The solve cases keep the bad number as it was read and fill the board up to nine rows:
// twelve.sud has one row and gets eight, minus.sud has two and gets seven.
INSTANTIATE_TEST_SUITE_P(Cases, CliErroneous,
    testing::Values(ErroneousCase{"check", {"check", "twelve.sud"},
                        "twelve.sud: erroneous (r1c1 holds 12, not a digit 1-9)\n", ""},
        ErroneousCase{"explain", {"explain", "twelve.sud"}, "",
            "gridvane-cli: twelve.sud: erroneous (r1c1 holds 12, not a digit 1-9)\n"},
        ErroneousCase{"solve", {"solve", "twelve.sud"},
            " Puzzle is erroneous!\n12,,,,,,,,\n" + QByteArray(",,,,,,,,\n").repeated(8),
            "gridvane-cli: twelve.sud: erroneous (r1c1 holds 12, not a digit 1-9)\n"},
        ErroneousCase{"checkNegative", {"check", "minus.sud"},
            "minus.sud: erroneous (r2c5 holds -5, not a digit 1-9)\n", ""},
        ErroneousCase{"explainNegative", {"explain", "minus.sud"}, "",
            "gridvane-cli: minus.sud: erroneous (r2c5 holds -5, not a digit 1-9)\n"},
        ErroneousCase{"solveNegative", {"solve", "minus.sud"},
            " Puzzle is erroneous!\n; Minus five\n1,2,3,,,,,,\n,,,,-5,,,,\n"
                + QByteArray(",,,,,,,,\n").repeated(7),
            "gridvane-cli: minus.sud: erroneous (r2c5 holds -5, not a digit 1-9)\n"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Cli, unsolvablePuzzleShowsBoardOfLastDisplay)
{
    // The run fails in its first guessing phase, before any display: the
    // board is the one read.
    write("dead.sud", DeadCellFile);
    const CliResult result = Run({"solve", "dead.sud"});
    EXPECT_EQ(result.exitCode, 1);
    // No two digits conflict, so the puzzle is not called erroneous; it gets the line for a failed
    // search, still with status 1.
    EXPECT_EQ(result.out, " No solution found!\n" + DeadCellRows);
    EXPECT_EQ(result.err, "");
}

TEST_F(Cli, badFieldPrintsNothingAndReportsFile)
{
    // The first row is good and only the second fails, yet nothing of the file is printed: one bad
    // field rejects it whole.
    write("bad.sud", "1,2\n3,x\n");
    const CliResult result = Run({"solve", "bad.sud"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    // This message has no program name in front and puts the file on a line of its own, unlike the
    // cannot read messages.
    EXPECT_EQ(result.err, "Error reading data from:\nbad.sud\n");
}

TEST_F(Cli, unreadableFilesNameFileAndReason)
{
    // A directory exists, and Linux even lets it be opened for reading, so it needs a reason other
    // than that of a missing file.
    QDir(m_dir.path()).mkdir("folder.sud");
    const CliResult missing = Run({"solve", "missing.sud"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "gridvane-cli: cannot read missing.sud: No such file or directory\n");

    const CliResult folder = Run({"solve", "folder.sud"});
    EXPECT_EQ(folder.exitCode, 2);
    EXPECT_EQ(folder.err, "gridvane-cli: cannot read folder.sud: Is a directory\n");
}

TEST_F(Cli, severalFilesGetHeadersAndSeparators)
{
    write("full.sud", SolvedRows);
    write("dead.sud", DeadCellFile);
    write("bad.sud", "x\n");
    const CliResult result = Run({"solve", "full.sud", "bad.sud", "dead.sud", "gone.sud"});
    EXPECT_EQ(result.exitCode, 2);
    // Headers appear because more than one file is named. A file that fails gets neither header
    // nor blank line, so a single blank line separates full.sud from dead.sud although bad.sud
    // stood between them.
    EXPECT_EQ(result.out,
        "==> full.sud <==\n" + SolvedInOneRound + SolvedRows + "\n==> dead.sud <==\n No solution found!\n"
            + DeadCellRows);
    EXPECT_EQ(result.err,
        "Error reading data from:\nbad.sud\n"
        "gridvane-cli: cannot read gone.sud: No such file or directory\n");
}

TEST_F(Cli, anyUnsolvedRunGivesStatusOne)
{
    write("full.sud", SolvedRows);
    write("dead.sud", DeadCellFile);
    // One unsolved puzzle is enough for status 1, though the file before it was solved.
    EXPECT_EQ(Run({"solve", "full.sud", "dead.sud"}).exitCode, 1);
    EXPECT_EQ(Run({"solve", "full.sud", "full.sud"}).exitCode, 0);
}

TEST_F(Cli, commentInWindows1252IsPrintedInUtf8)
{
    // Byte 80 tells the encodings apart: it is the euro sign in Windows-1252 but a control
    // character in Latin-1. In UTF-8 it becomes the three bytes e2 82 ac, and e9 becomes c3 a9.
    write("cafe.sud", "; Caf\xe9 \x80\n" + SolvedRows);
    const CliResult result = Run({"solve", "cafe.sud"});
    EXPECT_EQ(result.out, SolvedInOneRound + "; Caf\xc3\xa9 \xe2\x82\xac\n" + SolvedRows);
}

const QByteArray DeadCellLine = "12345678.........9" + QByteArray(63, '.');
// Written with zeros while the expected output has dots: solve, too, prints an empty cell as a dot
// however it was given.
const QByteArray TwoFivesLine = "55" + QByteArray(79, '0');

TEST_F(Cli, linesGiveOneResultPerPuzzle)
{
    const QByteArray input = "# a collection\n" + SolvedLine + " trailing text is ignored\r\n" + "\n"
        + TwoFivesLine + "\n" + "12345\n" + DeadCellLine + "\n" + QByteArray(80, '.') + "x\n" + SolvedLine;
    write("set.txt", input);
    // The numbers after the outcome are rounds, tries and back steps. The erroneous puzzle has
    // none of them, and DeadCellLine fails after one try. A line that is no puzzle is echoed
    // without counts.
    const QByteArray expected = SolvedLine + "\tsolved\t1\t0\t0\n" + "55" + QByteArray(79, '.')
        + "\terroneous\t0\t0\t0\n" + "12345\tinvalid\n" + DeadCellLine + "\tunsolvable\t0\t1\t0\n"
        + QByteArray(80, '.') + "x\tinvalid\n" + SolvedLine + "\tsolved\t1\t0\t0\n";
    const QByteArray messages = "gridvane-cli: line 5: not a puzzle (81 cells of 1-9, 0 or . expected)\n"
                                "gridvane-cli: line 7: not a puzzle (81 cells of 1-9, 0 or . expected)\n";

    const CliResult fromFile = Run({"solve", "--lines", "set.txt"});
    EXPECT_EQ(fromFile.exitCode, 2);
    EXPECT_EQ(fromFile.out, expected);
    EXPECT_EQ(fromFile.err, messages);

    // A dash and a missing name both mean standard input. The results must keep the input's order
    // with two jobs as well.
    const CliResult fromDash = Run({"solve", "--lines", "--jobs", "2", "-"}, input);
    EXPECT_EQ(fromDash.out, expected);
    EXPECT_EQ(fromDash.err, messages);
    EXPECT_EQ(Run({"solve", "--lines"}, input).out, expected);
}

TEST_F(Cli, linesExitStatus)
{
    EXPECT_EQ(Run({"solve", "--lines"}, SolvedLine + "\n").exitCode, 0);
    EXPECT_EQ(Run({"solve", "--lines"}, SolvedLine + "\n" + DeadCellLine + "\n").exitCode, 1);
    // Input without a puzzle is no failure: nothing was left unsolved.
    EXPECT_EQ(Run({"solve", "--lines"}, QByteArray()).exitCode, 0);
    const CliResult missing = Run({"solve", "--lines", "none.txt"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.err, "gridvane-cli: cannot read none.txt: No such file or directory\n");
}

// The bundled examples, as lines: the batch mode gives the same boards and
// counts as the file mode, and the same output on any number of threads.
class CliExamples : public Cli
{
protected:
    // The path has to be absolute: Run starts the program in the temporary folder, while QDir and
    // QFile below resolve names in the folder of the test process.
    static QString examplesDir() { return QStringLiteral(GRIDVANE_EXAMPLES_DIR); }
};

// Turns what solve prints for one file into the form of the batch mode by dropping blank, comment
// and status lines and joining the cells. The row 1,2,3,4,5,6,7,8, becomes 12345678. with a dot
// for the empty last field. The output must come from a run without --marks, whose number rows
// would be taken for board rows.
QByteArray boardLine(const QByteArray &fileModeOutput)
{
    QByteArray line;
    for (const QByteArray &row : fileModeOutput.split('\n')) {
        if (row.isEmpty() || row.startsWith(';') || row.startsWith(' '))
            continue;
        for (const QByteArray &cell : row.split(','))
            line += cell.isEmpty() ? QByteArray(".") : cell;
    }
    return line;
}

TEST_F(CliExamples, batchModeMatchesFileModeOnEveryThreadCount)
{
    const QStringList names = QDir(examplesDir()).entryList({"*.sud"}, QDir::Files, QDir::Name);
    // A wrong or empty examples folder would otherwise let the test pass without comparing a
    // single puzzle.
    ASSERT_GE(names.size(), 3);

    QByteArray lines;
    QByteArray expected;
    for (const QString &name : names) {
        // The file mode serves as the reference: its board, outcome and counts make up the line
        // expected of the batch mode.
        const CliResult single = Run({"solve", examplesDir() + "/" + name});
        ASSERT_NE(single.exitCode, 2) << name.toStdString();
        // With a single file there is no header, so the first line is the status.
        const QByteArray status = single.out.left(single.out.indexOf('\n'));
        // Stays as it is for an erroneous puzzle; the branches below replace it for the other two
        // outcomes.
        QByteArray counts = "0\t0\t0";
        QByteArray outcome = status.startsWith(" Puzzle is erroneous!") ? "erroneous" : "unsolvable";
        if (status.startsWith("  Solution found: ")) {
            outcome = "solved";
            // simplified() removes the leading blanks. "Solution found: 1 rounds, 0 tries, 0 back
            // steps" then splits so that words 2, 4 and 6 are 1, 0 and 0.
            const QList<QByteArray> words = status.simplified().split(' ');
            counts = words[2] + '\t' + words[4] + '\t' + words[6];
        }

        QFile file(examplesDir() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray givens;
        // The givens are taken from the file itself, since the printed board of a solved puzzle no
        // longer shows which cells were empty. Trimming removes a CR but no commas, so empty
        // fields at the end of a row survive.
        for (const QByteArray &row : file.readAll().split('\n')) {
            if (row.trimmed().isEmpty() || row.startsWith(';'))
                continue;
            for (const QByteArray &cell : row.trimmed().split(','))
                givens += cell.isEmpty() ? QByteArray(".") : cell;
        }
        // The rows are not filled up here, so each example must spell out all nine fields of all
        // nine rows.
        ASSERT_EQ(givens.size(), 81) << name.toStdString();

        const QByteArray board = boardLine(single.out);
        if (outcome == "unsolvable") {
            // A status line, one comment line and nine board rows make 11, so an unsolvable
            // example needs exactly one comment line.
            ASSERT_EQ(single.out.count('\n'), 11);
            // The expected line then ends in a tab right after the outcome, which the comparison
            // below looks for.
            counts = QByteArray(); // counted only by the batch mode
        }
        for (int copy = 0; copy < 3; ++copy) {
            lines += givens + '\n';
            expected += board + '\t' + outcome + '\t' + counts + '\n';
        }
    }

    const CliResult one = Run({"solve", "--lines", "--jobs", "1"}, lines);
    // Must stop the test on a mismatch: the loop below indexes got by the positions of want and
    // would run past its end.
    ASSERT_EQ(one.out.count('\n'), expected.count('\n'));
    const QList<QByteArray> got = one.out.split('\n');
    const QList<QByteArray> want = expected.split('\n');
    for (qsizetype i = 0; i < want.size(); ++i) {
        // The file mode gives no counts for these, so only the board and the outcome are compared
        // and the batch mode's own numbers may follow.
        if (want[i].endsWith("unsolvable\t"))
            EXPECT_TRUE(got[i].startsWith(want[i])) << i;
        else
            EXPECT_EQ(got[i], want[i]) << i;
    }
    // Compared with the run on one job and not with expected, so the counts of unsolvable puzzles
    // are covered here as well.
    for (const char *jobs : {"2", "5", "16"})
        EXPECT_EQ(Run({"solve", "--lines", "--jobs", jobs}, lines).out, one.out) << jobs;
}

// CheckCommandTest.cpp has a type of the same name; the unnamed namespaces keep them apart even
// when both files are linked into one program.
struct UsageCase
{
    const char *name;
    QStringList args;
    // Only the text between the program's name and the usage; the test adds both.
    QByteArray problem;
};

// Makes GoogleTest show the case by its name in its messages instead of as raw bytes.
void PrintTo(const UsageCase &c, std::ostream *os)
{
    *os << c.name;
}

class CliUsage : public Cli, public testing::WithParamInterface<UsageCase>
{ };

TEST_P(CliUsage, badCommandLinePrintsUsage)
{
    const CliResult result = Run(GetParam().args);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    // The usage is compared to its last character, so a new option or command also needs a change
    // in UsageText.
    EXPECT_EQ(result.err, "gridvane-cli: " + GetParam().problem + "\n" + UsageText);
}

// Both spellings, --jobs 0 and --jobs=many, lead to the same message, while --jobs as the last
// word has no value at all and gets another. The files named here do not exist, so the command
// line must be rejected before one is opened.
INSTANTIATE_TEST_SUITE_P(Cases, CliUsage,
    testing::Values(UsageCase{"noCommand", {}, "no command given"},
        UsageCase{"unknownCommand", {"frobnicate"}, "unknown command frobnicate"},
        UsageCase{"solveWithoutFile", {"solve"}, "solve needs at least one FILE"},
        UsageCase{"unknownOption", {"solve", "--fast", "a.sud"}, "unknown option --fast"},
        UsageCase{"jobsWithoutLines", {"solve", "--jobs", "2", "a.sud"}, "--jobs works only with --lines"},
        UsageCase{"jobsZero", {"solve", "--lines", "--jobs", "0"}, "--jobs needs a whole number from 1 on"},
        UsageCase{
            "jobsNotANumber", {"solve", "--lines", "--jobs=many"}, "--jobs needs a whole number from 1 on"},
        UsageCase{"jobsMissing", {"solve", "--lines", "--jobs"}, "--jobs needs a number"},
        UsageCase{"marksWithLines", {"solve", "--lines", "--marks"}, "--marks does not work with --lines"},
        UsageCase{"twoInputsForLines", {"solve", "--lines", "a.txt", "b.txt"},
            "solve --lines reads one FILE, or standard input"}),
    [](const testing::TestParamInfo<UsageCase> &info) { return std::string(info.param.name); });

TEST_F(Cli, failedWriteToStandardOutputGivesStatusTwo)
{
    if (!QFile::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full on this system";
    write("full.sud", SolvedRows);
    // Both ways of printing are tried, the board of a file and the result of a line. Each input is
    // solvable, so the status 2 can only come from the failed write.
    for (const QStringList &args :
        {QStringList{"solve", "full.sud"}, QStringList{"solve", "--lines", "lines.txt"}}) {
        write("lines.txt", SolvedLine + "\n");
        QProcess process;
        process.setWorkingDirectory(m_dir.path());
        // Every write to /dev/full fails as on a full disk. Run cannot be used because it collects
        // standard output through a pipe.
        process.setStandardOutputFile("/dev/full");
        process.start(QStringLiteral(GRIDVANE_CLI), args);
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 2);
        EXPECT_EQ(process.readAllStandardError(),
            "gridvane-cli: cannot write to standard output: No space left on device\n");
    }
}

TEST_F(Cli, devicesAndFifosAreRefusedByName)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(m_dir.filePath("fifo.sud")).constData(), 0600), 0);
    // Nobody writes into the FIFO: opening it for reading would wait.
    for (const char *name : {"/dev/zero", "fifo.sud"}) {
        // A program that began to read would never reach the end of /dev/zero; Run would then
        // report a failure after its two minutes.
        const CliResult solve = Run({"solve", name});
        EXPECT_EQ(solve.exitCode, 2);
        EXPECT_EQ(solve.out, "");
        EXPECT_EQ(solve.err, "gridvane-cli: cannot read " + QByteArray(name) + ": Not a regular file\n");
        const CliResult print = Run({"print", "--pdf", "out.pdf", name});
        EXPECT_EQ(print.exitCode, 2);
        // print words its message differently from solve: the file name is quoted and the reason
        // follows a full stop.
        EXPECT_EQ(
            print.err, "gridvane-cli: Cannot open file \"" + QByteArray(name) + "\". Not a regular file\n");
        // A refused input must not leave an empty or partial PDF behind.
        EXPECT_FALSE(QFile::exists(m_dir.filePath("out.pdf")));
    }
    // The line mode refuses the device too, although it does read from a FIFO, as linesFromAFifo
    // shows.
    const CliResult lines = Run({"solve", "--lines", "/dev/zero"});
    EXPECT_EQ(lines.exitCode, 2);
    EXPECT_EQ(lines.err, "gridvane-cli: cannot read /dev/zero: Not a regular file\n");
}

TEST_F(Cli, hugeFileIsRefused)
{
    {
        // The inner block closes the file before the program is started on it.
        QFile file(m_dir.filePath("huge.sud"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Sparse: no disk space is taken.
        ASSERT_TRUE(file.resize(qint64(1) << 30));
    }
    const CliResult result = Run({"solve", "huge.sud"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, "gridvane-cli: cannot read huge.sud: File too large\n");
}

TEST_F(Cli, pdfGoesIntoStandardOutputAndFifosWithoutReplacingThem)
{
    write("full.sud", SolvedRows);
    for (const char *target : {"-", "/dev/stdout"}) {
        const CliResult result = Run({"print", "--pdf", target, "full.sud"});
        EXPECT_EQ(result.exitCode, 0) << target;
        // The first and last bytes together show that the document arrived whole, with no message
        // mixed into it.
        EXPECT_TRUE(result.out.startsWith("%PDF-")) << target;
        EXPECT_TRUE(result.out.trimmed().endsWith("%%EOF")) << target;
        EXPECT_EQ(result.err, "");
    }
    const QString fifo = m_dir.filePath("out.pdf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QProcess reader;
    // The reader has to run before the program does: opening a FIFO for writing waits until
    // someone reads. cat gets the full path because it does not start in the temporary folder.
    reader.start("cat", {fifo});
    ASSERT_TRUE(reader.waitForStarted());
    const CliResult result = Run({"print", "--pdf", "out.pdf", "full.sud"});
    ASSERT_TRUE(reader.waitForFinished(60000));
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(reader.readAllStandardOutput().startsWith("%PDF-"));
    // Writing to a new file and renaming it over the target would leave a regular file here
    // instead of the FIFO.
    EXPECT_FALSE(QFileInfo(fifo).isFile());
}

TEST_F(Cli, fileNamesThatAreNoUtf8AreOpenedByTheirBytes)
{
    const QByteArray name = "r\xe4tsel.sud"; // Latin-1, as an older system wrote it
    {
        // The file is made with the system calls because its name is not valid UTF-8 and would not
        // survive the way through a QString.
        const int fd
            = ::open((QFile::encodeName(m_dir.path()) + "/" + name).constData(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, SolvedRows.constData(), SolvedRows.size()), SolvedRows.size());
        ::close(fd);
    }
    write("full.sud", SolvedRows);
    // QProcess passes its arguments as UTF-8; the shell passes bytes.
    QProcess process;
    process.setWorkingDirectory(m_dir.path());
    // The first word after the script becomes $0, here the program. printf turns octal 344 into
    // the byte e4, and exec replaces the shell, so the status and output are the program's own.
    process.start(
        "/bin/sh", {"-c", "exec \"$0\" solve \"$(printf 'r\\344tsel.sud')\" full.sud", GRIDVANE_CLI});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0);
    // The second file is what makes headers appear, and with them the name, which must come out
    // with its byte unchanged.
    EXPECT_EQ(process.readAllStandardOutput(),
        "==> " + name + " <==\n" + SolvedInOneRound + SolvedRows + "\n==> full.sud <==\n" + SolvedInOneRound
            + SolvedRows);
    EXPECT_EQ(process.readAllStandardError(), "");
}

TEST_F(Cli, linesEndAtLoneCarriageReturns)
{
    // Six line ends enclose five puzzles: the second of the two CRs in a row ends a blank line,
    // which gives no result, and CR LF counts as one end.
    const QByteArray input = SolvedLine + "\r" + DeadCellLine + "\r\r" + SolvedLine + "\r\n" + SolvedLine
        + "\n" + SolvedLine + "\r";
    const CliResult result = Run({"solve", "--lines", "--jobs", "3"}, input);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out,
        SolvedLine + "\tsolved\t1\t0\t0\n" + DeadCellLine + "\tunsolvable\t0\t1\t0\n"
            + (SolvedLine + "\tsolved\t1\t0\t0\n").repeated(3));
    EXPECT_EQ(result.err, "");
}

TEST_F(Cli, overlongLineIsCutAndStaysOneLine)
{
    // The first line is cut to 65536 characters and its rest is dropped, not read as a further
    // line. The blanks of the second lie after the 81st character and are ignored.
    const QByteArray input = QByteArray(100000, 'x') + "\n" + SolvedLine + QByteArray(100000, ' ') + "\n";
    const CliResult result = Run({"solve", "--lines"}, input);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, QByteArray(65536, 'x') + "\tinvalid\n" + SolvedLine + "\tsolved\t1\t0\t0\n");
    EXPECT_EQ(result.err, "gridvane-cli: line 1: not a puzzle (81 cells of 1-9, 0 or . expected)\n");
}

TEST_F(Cli, linesAreAnsweredWhileTheInputGoesOn)
{
    // Each result comes before the next line is written: the input is not
    // gathered first.
    QProcess process;
    // Started directly because Run writes all its input at once and closes the channel before it
    // reads.
    process.start(QStringLiteral(GRIDVANE_CLI), {"solve", "--lines", "--jobs", "2"});
    ASSERT_TRUE(process.waitForStarted());
    for (int i = 0; i < 3; ++i) {
        process.write(SolvedLine + "\n");
        QByteArray out;
        // Output may arrive in pieces, so they are gathered up to the line end. If nothing comes
        // for 30 seconds the loop stops and the comparison fails, so the test cannot hang.
        while (!out.endsWith('\n') && process.waitForReadyRead(30000))
            out += process.readAllStandardOutput();
        EXPECT_EQ(out, SolvedLine + "\tsolved\t1\t0\t0\n");
    }
    // The end of the input is what lets the program finish.
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0);
}

TEST_F(Cli, linesFromAFifo)
{
    const QString fifo = m_dir.filePath("lines.fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QProcess writer;
    // printf repeats its format for each argument, so the puzzle, passed twice as $0, gives two
    // lines. The shell waits in opening the FIFO until the program reads, so it must run beside it
    // and not before it.
    writer.start("/bin/sh", {"-c", "printf '%s\\n' \"$0\" \"$0\" > \"$1\"", SolvedLine, fifo});
    const CliResult result = Run({"solve", "--lines", "lines.fifo"});
    ASSERT_TRUE(writer.waitForFinished(30000));
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, (SolvedLine + "\tsolved\t1\t0\t0\n").repeated(2));
}

TEST_F(Cli, helpPrintsUsageAndTheScale)
{
    const CliResult result = Run({"--help"});
    EXPECT_EQ(result.exitCode, 0);
    // The same usage that a wrong command line sends to standard error with status 2 goes to
    // standard output here, with status 0.
    EXPECT_EQ(result.out,
        UsageText
            + "\nrate, explain and generate rate puzzles on the classic scale of Sudoku Explainer,\n"
              "version 1.2.1, as its command-line rater serate 1.2.1.3 rates them.\n");
}

// Every command but printing starts as a plain program does: the GUI
// libraries are loaded only to print.
TEST_F(Cli, startsWithoutTheQtLibraries)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With this variable set, the dynamic loader of glibc lists the libraries needed at start and
    // exits, as ldd does; the program itself does not run. A library loaded later on demand is not
    // listed.
    environment.insert("LD_TRACE_LOADED_OBJECTS", "1");
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(GRIDVANE_CLI), {"--version"});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QByteArray libraries = process.readAllStandardOutput();
    // Shows that a listing was made at all: empty output would satisfy the next check too.
    EXPECT_TRUE(libraries.contains("libc.so")) << libraries.data();
    EXPECT_FALSE(libraries.contains("libQt")) << libraries.data();
}

TEST_F(Cli, printingWithoutItsModuleSaysWhereItLooked)
{
    // A copy of the program alone in a folder, with neither the build's
    // module beside it nor an installed one.
    const QString program = m_dir.filePath("bin/gridvane-cli");
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("bin"));
    // QFile::copy also copies the permissions, so the copy can be executed.
    ASSERT_TRUE(QFile::copy(QStringLiteral(GRIDVANE_CLI), program));
    write("full.sud", SolvedRows);
    QProcess process;
    process.setWorkingDirectory(m_dir.path());
    process.start(program, {"print", "--pdf", "-", "full.sud"});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_EQ(process.readAllStandardOutput(), "");
    // Both places are named from the folder of the running program, so the message has to show the
    // copy's folder and not the build's.
    const QByteArray folder = QFile::encodeName(m_dir.path()) + "/bin/";
    const QByteArray message = "gridvane-cli: cannot load the printing module: found neither " + folder
        + "gridvane-cli-pdf.so nor " + folder + GRIDVANE_CLI_PDF_FROM_BIN + "/gridvane-cli-pdf.so\n";
    EXPECT_EQ(process.readAllStandardError(), message);

    // generate says so before it makes a puzzle: these would take for ever.
    process.start(program, {"generate", "--count", "2147483647", "--level", "extreme", "--pdf", "out.pdf"});
    // The wait succeeds only if the module is looked for first. The same QProcess can be started
    // again because its first run has finished.
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_EQ(process.readAllStandardError(), message);
}

TEST_F(Cli, linesThatAreNoPuzzleKeepTheirColumns)
{
    // A tab in a line that is no puzzle is written as a space: the output
    // line keeps its tab-separated columns.
    const QByteArray input = "12\t34\tx\n";
    // The commands have different numbers of columns: solve writes two for such a line, check adds
    // a dash for the solution, and rate has a dash on either side of the word.
    EXPECT_EQ(Run({"solve", "--lines"}, input).out, "12 34 x\tinvalid\n");
    EXPECT_EQ(Run({"check", "--lines"}, input).out, "12 34 x\tinvalid\t-\n");
    EXPECT_EQ(Run({"rate", "--lines"}, input).out, "12 34 x\t-\tinvalid\t-\n");
}

TEST_F(Cli, byteOrderMarkBeforeTheFirstLineIsSkipped)
{
    // Only the mark at the very start is skipped. Before the second line the same three bytes are
    // ordinary text, so that line is no puzzle and is echoed with them.
    const CliResult result
        = Run({"solve", "--lines"}, "\xef\xbb\xbf" + SolvedLine + "\n\xef\xbb\xbf" + SolvedLine + "\n");
    EXPECT_EQ(result.out, SolvedLine + "\tsolved\t1\t0\t0\n\xef\xbb\xbf" + SolvedLine + "\tinvalid\n");
    // In a file the mark must go before the first line is looked at, or the semicolon would not
    // stand first and the line would not be taken for a comment.
    write("marked.sud", "\xef\xbb\xbf; Full grid\r\n" + SolvedRows);
    EXPECT_EQ(Run({"solve", "marked.sud"}).out, SolvedInOneRound + "; Full grid\n" + SolvedRows);
}

TEST_F(Cli, fileNamesAfterDoubleDashAreFiles)
{
    // The file has the name of a real option. Without the double dash solve would take it as that
    // option and have no file left; the output without mark rows shows that it was not.
    write("--marks", SolvedRows);
    const CliResult result = Run({"solve", "--", "--marks"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, SolvedInOneRound + SolvedRows);
}

} // namespace
