// Runs gridvane-cli rate and explain and compares standard output, standard
// error and exit status exactly.
#include "CliFixture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// A solved grid without r1c1 (5) and r9c9 (7): two full houses.
const QByteArray TwoFullHouses
    = ".8732419634697128591256847372863954165471293819384576287519632443128765926945381.";
// Hidden singles only, the hardest of them in a column.
const QByteArray Easy = "....2.........69.........1....7.....2.691.73...3....59..7....6169.3.72.5.5...83..";
// Many solutions.
const QByteArray Multiple
    = "8.........95.......76.........426798...571243...893165......916....3.487....1.532";
// Two ones in row 1.
const QByteArray Conflict = "11" + QByteArray(79, '.');

using AnalysisCli = CliFixture;

TEST_F(AnalysisCli, rateGivesOneLinePerPuzzleInInputOrder)
{
    // The comment and the blank line give no output but are counted, so the bad line is number 5.
    // The carriage return and the trailing text must not show up in the output, which repeats just
    // the 81 cells.
    const QByteArray input = "# comment\n\n" + Easy + "\r\n" + Multiple + "\nnot a puzzle\n" + Conflict + "\n"
        + TwoFullHouses + " trailing text\n";
    const CliResult result = Run({"rate", "--lines", "--jobs", "3"}, input);
    // The unreadable line decides the status: the puzzles with several solutions or none would
    // alone give 1.
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out,
        Easy + "\t1.5\teasy\tHidden Single in a column\n" + Multiple + "\t-\tmultiple\t-\n"
            + "not a puzzle\t-\tinvalid\t-\n" + Conflict + "\t-\tnone\t-\n" + TwoFullHouses
            + "\t1.0\teasy\tFull House\n");
    EXPECT_EQ(result.err, "gridvane-cli: line 5: not a puzzle (81 cells of 1-9, 0 or . expected)\n");
}

TEST_F(AnalysisCli, rateExitStatusTellsWhetherEveryPuzzleHadOneSolution)
{
    // Status 0 needs exactly one solution for each puzzle; one puzzle with several or none is
    // enough for 1. The "-" names standard input, which is also read when no file is given.
    EXPECT_EQ(Run({"rate", "--lines"}, Easy + "\n" + TwoFullHouses + "\n").exitCode, 0);
    EXPECT_EQ(Run({"rate", "--lines", "-"}, Easy + "\n" + Multiple + "\n").exitCode, 1);
    EXPECT_EQ(Run({"rate", "--lines"}, Conflict + "\n").exitCode, 1);
}

TEST_F(AnalysisCli, rateOutputDoesNotDependOnTheNumberOfJobs)
{
    QByteArray input;
    QFile examples(QStringLiteral(GRIDVANE_ANALYSIS_SAMPLE));
    ASSERT_TRUE(examples.open(QIODevice::ReadOnly));
    // Keeps the 81 cells of each line and drops whatever follows, the line end included, so a new
    // one is added. The sample needs at least 300 lines, each a puzzle with one solution, for the
    // checks below to hold.
    for (int i = 0; i < 300 && !examples.atEnd(); ++i)
        input += examples.readLine().left(81) + '\n';
    write("puzzles.txt", input);
    // One job gives the reference order. The two runs also cover both ways of writing the option,
    // with an equals sign and with a space.
    const CliResult one = Run({"rate", "--lines", "--jobs=1", "puzzles.txt"});
    const CliResult many = Run({"rate", "--lines", "--jobs", "8", "puzzles.txt"});
    EXPECT_EQ(one.exitCode, 0);
    // Without this count, two outputs that were both empty or cut short alike would pass as equal.
    EXPECT_EQ(one.out.count('\n'), 300);
    EXPECT_EQ(one.out, many.out);
}

TEST_F(AnalysisCli, explainNumbersTheStepsAndEndsWithTheRating)
{
    const QByteArray expected = "1. Full House (1.0): b1 => r1c1=5\n"
                                "2. Full House (1.0): b9 => r9c9=7\n"
                                "Rating: 1.0 easy (Full House)\n";
    const CliResult fromLine = Run({"explain", "--line", TwoFullHouses});
    EXPECT_EQ(fromLine.exitCode, 0);
    EXPECT_EQ(fromLine.out, expected);
    EXPECT_EQ(fromLine.err, "");

    // The file as Load reads it: 08 is an 8.
    QByteArray file = "; Two cells open\r\n";
    // Writes the same grid as comma-separated rows, with nothing between the commas for an open
    // cell and a leading zero in the second column. Row 1 becomes ",08,7,3,2,4,1,9,6", and the
    // last row ends in a comma because r9c9 is open.
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col) {
            const char c = TwoFullHouses[row * 9 + col];
            if (c != '.')
                file += col == 1 ? QByteArray("0") + c : QByteArray(1, c);
            if (col < 8)
                file += ',';
        }
        file += "\r\n";
    }
    write("two.sud", file);
    const CliResult fromFile = Run({"explain", "two.sud"});
    EXPECT_EQ(fromFile.exitCode, 0);
    EXPECT_EQ(fromFile.out, expected);
}

TEST_F(AnalysisCli, explainStepsUseThePlayersNotation)
{
    const CliResult result = Run({"explain", "--line", Easy});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.out.startsWith("1. Hidden Single in a box (1.2): 1 in b8 => r9c4=1\n"))
        << result.out.data();
    // Only the first step and the closing line are pinned, so the steps between may change. The
    // leading line feed makes sure that the rating stands on a line of its own.
    EXPECT_TRUE(result.out.endsWith("\nRating: 1.5 easy (Hidden Single in a column)\n"));
}

struct ExplainFailure
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char *name;
    QStringList args;
    int exitCode;
    // The start of the expected message, not necessarily all of it.
    QByteArray err;
};

// The fixture already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class ExplainFailures : public AnalysisCli, public testing::WithParamInterface<ExplainFailure>
{ };

TEST_P(ExplainFailures, explainNamesWhatIsWrong)
{
    // Written for every case, though only notADigit reads it: its first cell holds 12, which is a
    // number but no digit of a grid.
    write("twelve.sud", "12\n");
    const ExplainFailure &failure = GetParam();
    const CliResult result = Run(failure.args);
    EXPECT_EQ(result.exitCode, failure.exitCode);
    EXPECT_EQ(result.out, "");
    // Compares only the beginning, because the message for a missing file goes on with a reason
    // that the case leaves open. Standard output must stay empty, so no step is printed before a
    // failure.
    EXPECT_TRUE(result.err.startsWith(failure.err)) << result.err.data();
}

// Status 1 stands for a puzzle that was read but is erroneous or lacks a single solution. Status 2
// stands for wrong arguments, a file that cannot be read, or a line that is not 81 cells.
INSTANTIATE_TEST_SUITE_P(Cases, ExplainFailures,
    testing::Values(ExplainFailure{"multiple", {"explain", "--line", Multiple}, 1,
                        "gridvane-cli: the puzzle: multiple solutions\n"},
        ExplainFailure{"none", {"explain", "--line", Conflict}, 1, "gridvane-cli: the puzzle: no solution\n"},
        ExplainFailure{"shortLine", {"explain", "--line", "123"}, 2,
            "gridvane-cli: not a puzzle (81 cells of 1-9, 0 or . expected)\n"},
        ExplainFailure{"notADigit", {"explain", "twelve.sud"}, 1,
            "gridvane-cli: twelve.sud: erroneous (r1c1 holds 12, not a digit 1-9)\n"},
        ExplainFailure{
            "missingFile", {"explain", "missing.sud"}, 2, "gridvane-cli: cannot read missing.sud: "},
        ExplainFailure{
            "noPuzzle", {"explain"}, 2, "gridvane-cli: explain needs one FILE, or --line PUZZLE81\n"},
        ExplainFailure{"rateWithoutLines", {"rate", "x.txt"}, 2, "gridvane-cli: rate needs --lines\n"},
        ExplainFailure{"rateTwoInputs", {"rate", "--lines", "a", "b"}, 2,
            "gridvane-cli: rate --lines reads one FILE, or standard input\n"}),
    [](const testing::TestParamInfo<ExplainFailure> &info) { return std::string(info.param.name); });

} // namespace
