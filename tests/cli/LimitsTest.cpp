// gridvane-cli under the limits of a real machine: memory that runs out,
// threads that cannot be started, output that cannot be written, a limit on
// the size of files, signals.
#include "CliFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

#include <sys/resource.h>

namespace {

using Limits = CliFixture;

const QByteArray SeventeenClues
    = "..............1..2..3....4.....3......564.....7....1.8...4...5..8.......12.9.....";

// AddressSanitizer keeps its shadow memory in the address space, so the
// program cannot even start under a limit on it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSpaceCanBeLimited = false;
#else
constexpr bool AddressSpaceCanBeLimited = true;
#endif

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
// cannot. Now and then a thread already at work runs out of memory first,
// which ends the command just as cleanly, with its own reason.
TEST_P(ThreadStart, failureEndsTheCommandWithItsReason)
{
    if (!AddressSpaceCanBeLimited)
        GTEST_SKIP() << "built with AddressSanitizer";
    write("lines.txt", (SeventeenClues + "\n").repeated(2000));
    const CliResult result = Run(GetParam().args, QByteArray(), [] {
        setLimit(RLIMIT_STACK, 8 << 20);
        setLimit(RLIMIT_AS, 400 << 20);
    });
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(result.err == "gridvane-cli: cannot start a thread: Resource temporarily unavailable\n"
        || result.err == "gridvane-cli: out of memory\n")
        << result.err.toStdString();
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
    if (!AddressSpaceCanBeLimited)
        GTEST_SKIP() << "built with AddressSanitizer";
    const CliResult result
        = Run({"generate", "--count", "1", "--jobs", "20000", "--seed", "1"}, QByteArray(), [] {
              setLimit(RLIMIT_STACK, 8 << 20);
              setLimit(RLIMIT_AS, 400 << 20);
          });
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out.count('\n'), 1);
    EXPECT_EQ(result.err, "");
}

// However little memory there is, rate either finishes or stops with its
// message: a line worked on with broken state after a failed allocation
// would show as a wrong answer, a crash or a corrupted heap.
TEST_F(Limits, runningOutOfMemoryEndsWithTheMessageAndCorrectLinesOnly)
{
    if (!AddressSpaceCanBeLimited)
        GTEST_SKIP() << "built with AddressSanitizer";
    QFile sample(QStringLiteral(GRIDVANE_ANALYSIS_SAMPLE));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    write("sample.txt", sample.readAll());
    // The lines do not depend on the number of jobs; more of them rate the
    // whole sample, hard puzzles and all, in time.
    const CliResult whole = Run({"rate", "--lines", "--jobs", "8", "sample.txt"});
    ASSERT_EQ(whole.exitCode, 0);
    int ranOut = 0;
    for (rlim_t megabytes = 40; megabytes <= 100; megabytes += 20) {
        const CliResult limited
            = Run({"rate", "--lines", "--jobs", "4", "sample.txt"}, QByteArray(), [megabytes] {
                  setLimit(RLIMIT_STACK, 8 << 20);
                  setLimit(RLIMIT_AS, megabytes << 20);
              });
        if (limited.exitCode == 0) {
            EXPECT_EQ(limited.out, whole.out) << megabytes << " MiB";
            continue;
        }
        ++ranOut;
        EXPECT_EQ(limited.exitCode, 2) << megabytes << " MiB";
        EXPECT_TRUE(limited.err == "gridvane-cli: out of memory\n"
            || limited.err == "gridvane-cli: cannot start a thread: Resource temporarily unavailable\n")
            << megabytes << " MiB: " << limited.err.data();
        EXPECT_TRUE(limited.out.isEmpty() || limited.out.endsWith('\n')) << megabytes << " MiB";
        EXPECT_TRUE(whole.out.startsWith(limited.out)) << megabytes << " MiB";
    }
    EXPECT_GT(ranOut, 0) << "no limit was low enough";
}

const QByteArray SolvedRows = "5,8,7,3,2,4,1,9,6\n3,4,6,9,7,1,2,8,5\n9,1,2,5,6,8,4,7,3\n"
                              "7,2,8,6,3,9,5,4,1\n6,5,4,7,1,2,9,3,8\n1,9,3,8,4,5,7,6,2\n"
                              "8,7,5,1,9,6,3,2,4\n4,3,1,2,8,7,6,5,9\n2,6,9,4,5,3,8,1,7\n";

// The names in the test's folder, hidden ones included.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

struct OutputCase
{
    const char *name;
    QStringList args;
};

void PrintTo(const OutputCase &c, std::ostream *os)
{
    *os << c.name;
}

class UnwritableOutput : public CliFixture, public testing::WithParamInterface<OutputCase>
{
protected:
    void SetUp() override
    {
        CliFixture::SetUp();
        write("full.sud", SolvedRows);
        write("lines.txt", SeventeenClues + "\n");
    }

    // Runs the program with standard output going to /dev/full, or closed.
    CliResult runWithOutput(bool closed)
    {
        QProcess process;
        process.setWorkingDirectory(m_dir.path());
        if (closed) {
            process.start("/bin/sh",
                QStringList{"-c", "exec >&-; exec \"$0\" \"$@\"", QStringLiteral(GRIDVANE_CLI)}
                    + GetParam().args);
        } else {
            process.setStandardOutputFile("/dev/full");
            process.start(QStringLiteral(GRIDVANE_CLI), GetParam().args);
        }
        EXPECT_TRUE(process.waitForFinished(60000));
        CliResult result;
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.err = process.readAllStandardError();
        return result;
    }
};

TEST_P(UnwritableOutput, isReportedWithStatusTwo)
{
    if (!QFile::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full on this system";
    const CliResult full = runWithOutput(false);
    EXPECT_EQ(full.exitCode, 2);
    EXPECT_EQ(full.err, "gridvane-cli: cannot write to standard output: No space left on device\n");
    const CliResult closed = runWithOutput(true);
    EXPECT_EQ(closed.exitCode, 2);
    EXPECT_EQ(closed.err, "gridvane-cli: cannot write to standard output: Bad file descriptor\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, UnwritableOutput,
    testing::Values(OutputCase{"help", {"--help"}}, OutputCase{"version", {"--version"}},
        OutputCase{"solve", {"solve", "full.sud"}}, OutputCase{"check", {"check", "full.sud"}},
        OutputCase{"explain", {"explain", "full.sud"}},
        OutputCase{"solveLines", {"solve", "--lines", "lines.txt"}},
        OutputCase{"checkLines", {"check", "--lines", "lines.txt"}},
        OutputCase{"rateLines", {"rate", "--lines", "lines.txt"}},
        OutputCase{"generate", {"generate", "--seed", "1"}},
        OutputCase{"printToStandardOutput", {"print", "--pdf", "-", "full.sud"}},
        OutputCase{"generateToStandardOutput", {"generate", "--seed", "1", "--pdf", "-"}}),
    [](const testing::TestParamInfo<OutputCase> &info) { return std::string(info.param.name); });

struct FileSizeCase
{
    const char *name;
    QStringList args;
    QByteArray message;
};

void PrintTo(const FileSizeCase &c, std::ostream *os)
{
    *os << c.name;
}

class FileSizeLimit : public CliFixture, public testing::WithParamInterface<FileSizeCase>
{ };

// Beyond the limit a write fails as on a full disk: the program says so and
// leaves no part of the file behind, where it would end silently by the
// limit's signal.
TEST_P(FileSizeLimit, isReportedAndLeavesNothingBehind)
{
    write("full.sud", SolvedRows);
    write("lines.txt", (SeventeenClues + "\n").repeated(100));
    const QStringList before = entries(m_dir.path());
    QProcess process;
    process.setWorkingDirectory(m_dir.path());
    process.setStandardOutputFile(m_dir.filePath("out.txt"));
    process.setChildProcessModifier([] { setLimit(RLIMIT_FSIZE, 100); });
    process.start(QStringLiteral(GRIDVANE_CLI), GetParam().args);
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_EQ(process.readAllStandardError(), GetParam().message + std::strerror(EFBIG) + "\n");
    QFile::remove(m_dir.filePath("out.txt"));
    QDir(m_dir.filePath("sheets")).removeRecursively();
    EXPECT_EQ(entries(m_dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, FileSizeLimit,
    testing::Values(FileSizeCase{"printPdf", {"print", "--pdf", "out.pdf", "full.sud"},
                        "gridvane-cli: Cannot create file \"out.pdf\". "},
        FileSizeCase{"generatePdf", {"generate", "--seed", "1", "--pdf", "out.pdf"},
            "gridvane-cli: Cannot create file \"out.pdf\". "},
        FileSizeCase{"generateSud", {"generate", "--seed", "1", "--sud", "."},
            "gridvane-cli: cannot write ./puzzle-001.sud: "},
        FileSizeCase{"standardOutput", {"solve", "--lines", "lines.txt"},
            "gridvane-cli: cannot write to standard output: "}),
    [](const testing::TestParamInfo<FileSizeCase> &info) { return std::string(info.param.name); });

struct SignalCase
{
    const char *name;
    int signal;
};

void PrintTo(const SignalCase &c, std::ostream *os)
{
    *os << c.name;
}

class EndingSignal : public CliFixture, public testing::WithParamInterface<SignalCase>
{
protected:
    // Starts the program with a temporary folder of its own, sends the
    // signal once ready() holds, and gives what it left in the two folders.
    QStringList signalWhen(const QStringList &args, const std::function<bool(QProcess &)> &ready)
    {
        const QString temporary = m_dir.filePath("tmp");
        EXPECT_TRUE(QDir(m_dir.path()).mkdir("tmp"));
        QProcess process;
        process.setWorkingDirectory(m_dir.path());
        // Qt makes a runtime folder where the session names none.
        EXPECT_TRUE(QDir(m_dir.path()).mkdir("run"));
        QFile::setPermissions(m_dir.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TMPDIR", temporary);
        environment.insert("XDG_RUNTIME_DIR", m_dir.filePath("run"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(GRIDVANE_CLI), args);
        EXPECT_TRUE(process.waitForStarted());
        QElapsedTimer waited;
        waited.start();
        while (!ready(process) && waited.elapsed() < 60000 && process.state() == QProcess::Running)
            QThread::msleep(5);
        EXPECT_EQ(process.state(), QProcess::Running) << "ended before it was ready";
        ::kill(static_cast<pid_t>(process.processId()), GetParam().signal);
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
        return entries(m_dir.path()) + entries(temporary);
    }
};

TEST_P(EndingSignal, leavesNoTemporaryFolderWhileGenerating)
{
    const QStringList left = signalWhen({"generate", "--count", "100000000", "--seed", "1"},
        [](QProcess &process) { return process.bytesAvailable() > 0 || process.waitForReadyRead(5); });
    EXPECT_EQ(left, (QStringList{"run", "tmp"}));
}

TEST_P(EndingSignal, takesTheUnfinishedPdfAway)
{
    const QStringList left = signalWhen({"generate", "--count", "3000", "--seed", "1", "--pdf", "out.pdf"},
        [this](QProcess &) { return entries(m_dir.path()).filter(".out.pdf.").size() == 1; });
    EXPECT_EQ(left, (QStringList{"run", "tmp"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, EndingSignal,
    testing::Values(SignalCase{"interrupt", SIGINT}, SignalCase{"terminate", SIGTERM}),
    [](const testing::TestParamInfo<SignalCase> &info) { return std::string(info.param.name); });

} // namespace
