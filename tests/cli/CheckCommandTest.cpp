// gridvane-cli check: its exact output and exit status on lines and files.
#include "CliFixture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Feeds the check command 81-character lines and puzzle files and checks what it prints and the
// exit status it leaves. A test calls Run, which puts the command word before the arguments and
// passes them to CliFixture; a file given by relative name must be written first, because the
// program runs in the fixture's folder. The boards below have one solution, none or many. The
// worst input decides the status: 2 for one that cannot be read or is no puzzle, else 1 when a
// puzzle has no unique solution, else 0.
const QByteArray SeventeenClues
    = "..............1..2..3....4.....3......564.....7....1.8...4...5..8.......12.9.....";
const QByteArray Solution
    = "961274583748351692253896741892137465315648927476529138637412859589763214124985376";
// Row 1 holds 1 to 8 and column 9 a 9: the last cell of row 1 has no candidate.
const QByteArray DeadCell = "12345678.........9" + QByteArray(63, '.');
const QByteArray EmptyLine(81, '.');

// Runs "gridvane-cli check" with args.
class Check : public CliFixture
{
protected:
    CliResult Run(const QStringList &args, const QByteArray &input = QByteArray())
    {
        // The qualified name is needed: this Run hides the one in CliFixture, and a plain call
        // would recurse without end.
        return CliFixture::Run(QStringList{"check"} + args, input);
    }
};

TEST_F(Check, linesGiveTheAnswerAndTheUniqueSolution)
{
    // Zeros count as empty cells, text after the 81st character is ignored,
    // CR LF ends a line like LF.
    QByteArray zeros = SeventeenClues;
    zeros.replace('.', '0');
    const QByteArray input = "# a collection\n" + zeros + " Royle\r\n\n" + EmptyLine + "\n" + DeadCell + "\n"
        + "55" + QByteArray(79, '.') + "\n" + "12345\n" + SeventeenClues;
    // Empty cells come out as dots even where the input had zeros. Two fives in one row give none,
    // just as DeadCell does.
    const QByteArray expected = SeventeenClues + "\tunique\t" + Solution + "\n" + EmptyLine
        + "\tmultiple\t-\n" + DeadCell + "\tnone\t-\n" + "55" + QByteArray(79, '.') + "\tnone\t-\n"
        + "12345\tinvalid\t-\n" + SeventeenClues + "\tunique\t" + Solution + "\n";

    write("set.txt", input);
    const CliResult fromFile = Run({"--lines", "set.txt"});
    EXPECT_EQ(fromFile.exitCode, 2);
    EXPECT_EQ(fromFile.out, expected);
    EXPECT_EQ(fromFile.err, "gridvane-cli: line 7: not a puzzle (81 cells of 1-9, 0 or . expected)\n");

    EXPECT_EQ(Run({"--lines", "--jobs", "3", "-"}, input).out, expected);
    EXPECT_EQ(Run({"--lines"}, input).out, expected);
}

TEST_F(Check, linesExitStatus)
{
    EXPECT_EQ(Run({"--lines"}, SeventeenClues + "\n" + SeventeenClues + "\n").exitCode, 0);
    EXPECT_EQ(Run({"--lines"}, SeventeenClues + "\n" + EmptyLine + "\n").exitCode, 1);
    EXPECT_EQ(Run({"--lines"}, DeadCell + "\n" + SeventeenClues + "\n").exitCode, 1);
    EXPECT_EQ(Run({"--lines"}, QByteArray()).exitCode, 0);
    const CliResult missing = Run({"--lines", "none.txt"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.err, "gridvane-cli: cannot read none.txt: No such file or directory\n");
}

TEST_F(Check, outputDoesNotDependOnJobs)
{
    // More lines than one batch of work, in a mix of answers.
    QByteArray input;
    // Neighbouring lines have different answers, so two swapped results show up in the comparison
    // below.
    for (int i = 0; i < 9000; ++i)
        input += (i % 3 == 0 ? SeventeenClues : i % 3 == 1 ? EmptyLine : DeadCell) + "\n";
    const CliResult one = Run({"--lines", "--jobs", "1"}, input);
    EXPECT_EQ(one.exitCode, 1);
    EXPECT_EQ(one.out.count('\n'), 9000);
    for (const char *jobs : {"2", "7"})
        EXPECT_EQ(Run({"--lines", "--jobs", jobs}, input).out, one.out) << jobs;
}

TEST_F(Check, filesAreReadAsLoadReadsThem)
{
    write("unique.sud",
        "; Seventeen\r\n,,,,,,,,\r\n,,,,,1,,,2\r\n,,3,,,,,4,\r\n,,,,3,,,,\r\n,,5,6,4,,,,\r\n"
        ",7,,,,,1,,8\r\n,,,4,,,,5,\r\n,8,,,,,,,\r\n1,2,,9,,,,,\r\n");
    write("few.sud", "1,2,3\n");
    write("dead.sud", "1,2,3,4,5,6,7,8,\n,,,,,,,,9\n");
    write("twelve.sud", "12\n");
    write("bad.sud", "1,x\n");
    // Results follow the order of the arguments, and a file named twice is answered twice. The
    // files that fail appear only on standard error and do not stop the later ones.
    const CliResult result
        = Run({"unique.sud", "few.sud", "dead.sud", "bad.sud", "twelve.sud", "gone.sud", "unique.sud"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out,
        "unique.sud: unique\nfew.sud: multiple solutions\ndead.sud: no solution\n"
        "twelve.sud: erroneous (r1c1 holds 12, not a digit 1-9)\nunique.sud: unique\n");
    EXPECT_EQ(result.err,
        "Error reading data from:\nbad.sud\n"
        "gridvane-cli: cannot read gone.sud: No such file or directory\n");

    EXPECT_EQ(Run({"unique.sud"}).exitCode, 0);
    EXPECT_EQ(Run({"unique.sud", "few.sud"}).exitCode, 1);
}

struct UsageCase
{
    const char *name;
    QStringList args;
    QByteArray problem;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// UsageCase.
void PrintTo(const UsageCase &c, std::ostream *os)
{
    *os << c.name;
}

class CheckUsage : public Check, public testing::WithParamInterface<UsageCase>
{ };

TEST_P(CheckUsage, badCommandLineNamesTheProblem)
{
    const CliResult result = Run(GetParam().args);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(result.err.startsWith("gridvane-cli: " + GetParam().problem + "\nUsage: "))
        << result.err.data();
}

// None of the named files is written, so each case has to fail on its command line and not on a
// file.
INSTANTIATE_TEST_SUITE_P(Cases, CheckUsage,
    testing::Values(UsageCase{"noFile", {}, "check needs at least one FILE"},
        UsageCase{"unknownOption", {"--fast", "a.sud"}, "unknown option --fast"},
        UsageCase{"jobsWithoutLines", {"--jobs", "2", "a.sud"}, "--jobs works only with --lines"},
        UsageCase{"jobsZero", {"--lines", "--jobs=0"}, "--jobs needs a whole number from 1 on"},
        UsageCase{
            "twoInputs", {"--lines", "a.txt", "b.txt"}, "check --lines reads one FILE, or standard input"}),
    [](const testing::TestParamInfo<UsageCase> &info) { return std::string(info.param.name); });

} // namespace
