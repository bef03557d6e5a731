// gridvane-cli under the limits of a real machine: memory that runs out,
// threads that cannot be started.
#include "CliFixture.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {

using Limits = CliFixture;

const QByteArray kPuzzle
    = "..............1..2..3....4.....3......564.....7....1.8...4...5..8.......12.9.....";

// Sets a limit of the calling process, soft and hard alike.
void setLimit(int resource, rlim_t value)
{
    const rlimit limit{value, value};
    ::setrlimit(resource, &limit);
}

struct ThreadCase
{
    const char *name;
    QStringList args;
};

void PrintTo(const ThreadCase &c, std::ostream *os)
{
    *os << c.name;
}

class ThreadStart : public CliFixture, public testing::WithParamInterface<ThreadCase>
{ };

// The address space leaves room for the program and a few dozen thread
// stacks of 8 MiB, not for 256 of them: some threads start, the next one
// cannot.
TEST_P(ThreadStart, failureEndsTheCommandWithItsReason)
{
    Write("lines.txt", (kPuzzle + "\n").repeated(2000));
    const CliResult result = Run(GetParam().args, QByteArray(), [] {
        setLimit(RLIMIT_STACK, 8 << 20);
        setLimit(RLIMIT_AS, 400 << 20);
    });
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "gridvane-cli: cannot start a thread: Resource temporarily unavailable\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, ThreadStart,
    testing::Values(ThreadCase{"checkLines", {"check", "--lines", "--jobs", "256", "lines.txt"}},
        ThreadCase{"rateLines", {"rate", "--lines", "--jobs", "256", "lines.txt"}},
        ThreadCase{"solveLines", {"solve", "--lines", "--jobs", "256", "lines.txt"}},
        ThreadCase{"generate", {"generate", "--count", "300", "--jobs", "256", "--seed", "1"}}),
    [](const testing::TestParamInfo<ThreadCase> &info) { return std::string(info.param.name); });

// A few puzzles start as few attempts, and as few threads, however many
// --jobs allows: one puzzle of any level needs one.
TEST_F(Limits, generateStartsNoMoreThreadsThanAttempts)
{
    const CliResult result
        = Run({"generate", "--count", "1", "--jobs", "20000", "--seed", "1"}, QByteArray(), [] {
              setLimit(RLIMIT_STACK, 8 << 20);
              setLimit(RLIMIT_AS, 400 << 20);
          });
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out.count('\n'), 1);
    EXPECT_EQ(result.err, "");
}

} // namespace
