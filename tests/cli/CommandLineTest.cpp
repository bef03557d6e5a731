// The one reader of the commands' command lines, on a table of two options.
#include "cli/CommandLine.h"

#include <gtest/gtest.h>

namespace {

// Runs readCommandLine and parseWholeNumber over tables of inputs, one named test per row. A
// ReadCase row holds a command line with the problem, option values and files expected from it.
// The test body describes a flag and a valued option that write into its locals, lets the reader
// fill them, then compares all three results, so a row with a problem also checks that no value or
// file was left behind. Number rows compare the optional itself, where std::nullopt means refused
// text.
struct ReadCase
{
    const char *name;
    bool takesFiles;
    std::vector<std::string> args;
    std::string problem; // empty when the command line is good
    std::string values; // what the options were given, as "flag" and "count=N"
    std::vector<std::string> files;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReadCase; failures then show the row's name.
void PrintTo(const ReadCase &c, std::ostream *os)
{
    *os << c.name;
}

class ReadCommandLine : public testing::TestWithParam<ReadCase>
{ };

TEST_P(ReadCommandLine, goesByTheTable)
{
    const ReadCase &c = GetParam();
    std::string values;
    bool flag = false;
    const CommandLineSyntax syntax{"demo", c.takesFiles,
        {flagOption("--flag", flag),
            {"--count", true, [&values](std::string_view value) -> std::optional<std::string> {
                 // Returning before the append keeps a refused value out of the record: for
                 // "--count" "--flag" the value is "--flag", and values stays empty.
                 if (!parseWholeNumber(value))
                     return "--count needs a number";
                 // Appending the text as given, not assigning it, makes a repeated option visible:
                 // 3 and then 4 leave "count=3 count=4 ".
                 values += "count=" + std::string(value) + ' ';
                 return std::nullopt;
             }}}};
    std::vector<std::string> files;
    const std::optional<std::string> problem = readCommandLine(syntax, c.args, files);
    EXPECT_EQ(problem.value_or(""), c.problem);
    // The flag is added after reading, so "flag " comes last in values wherever it stood among the
    // arguments.
    if (flag)
        values += "flag ";
    EXPECT_EQ(values, c.values);
    EXPECT_EQ(files, c.files);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadCommandLine,
    testing::Values(ReadCase{"valueAfterTheName", true, {"--count", "3", "a"}, "", "count=3 ", {"a"}},
        ReadCase{"valueAfterAnEqualsSign", true, {"--count=3"}, "", "count=3 ", {}},
        ReadCase{"valueIsTheNextArgumentWhateverItIs", false, {"--count", "--flag"}, "--count needs a number",
            "", {}},
        ReadCase{"valueMissing", false, {"--count"}, "--count needs a value", "", {}},
        ReadCase{"flagGivenAValue", true, {"--flag=1"}, "unknown option --flag=1", "", {}},
        ReadCase{"unknownOptionNamedWithoutItsValue", true, {"--fast=1"}, "unknown option --fast", "", {}},
        ReadCase{"dashIsAFile", true, {"-", "--flag"}, "", "flag ", {"-"}},
        ReadCase{"doubleDashEndsTheOptions", true, {"--", "--flag", "-x"}, "", "", {"--flag", "-x"}},
        ReadCase{"singleDashOptionInACommandWithFiles", true, {"-x"}, "unknown option -x", "", {}},
        ReadCase{"noFilesInACommandWithout", false, {"a.sud"}, "demo takes no a.sud", "", {}},
        ReadCase{"doubleDashInACommandWithoutFiles", false, {"--"}, "demo takes no --", "", {}},
        ReadCase{"repeatedOptionIsReadEachTime", false, {"--count", "3", "--count=4"}, "", "count=3 count=4 ",
            {}}),
    [](const testing::TestParamInfo<ReadCase> &info) { return std::string(info.param.name); });

struct NumberCase
{
    const char *name;
    std::string_view text;
    std::optional<std::uint64_t> value;
};

void PrintTo(const NumberCase &c, std::ostream *os)
{
    *os << c.name;
}

class ParseWholeNumber : public testing::TestWithParam<NumberCase>
{ };

TEST_P(ParseWholeNumber, takesDecimalDigitsOnly)
{
    EXPECT_EQ(parseWholeNumber(GetParam().text), GetParam().value);
}

// The two long rows sit on either side of the 64-bit limit: 2^64 - 1 is taken, and one more gives
// std::nullopt instead of wrapping to 0. The leading zero of "042" does not make it octal.
INSTANTIATE_TEST_SUITE_P(Cases, ParseWholeNumber,
    testing::Values(NumberCase{"digits", "042", 42}, NumberCase{"blanksAround", " 7\t", 7},
        NumberCase{"largest", "18446744073709551615", UINT64_MAX},
        NumberCase{"beyond64Bits", "18446744073709551616", std::nullopt},
        NumberCase{"plusSign", "+5", std::nullopt}, NumberCase{"minusSign", "-5", std::nullopt},
        NumberCase{"innerBlank", "1 2", std::nullopt}, NumberCase{"empty", "", std::nullopt},
        NumberCase{"hexadecimal", "0x10", std::nullopt}),
    [](const testing::TestParamInfo<NumberCase> &info) { return std::string(info.param.name); });

} // namespace
