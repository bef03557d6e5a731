// gridvane-cli: solves, checks, rates, explains, makes and prints puzzles without a display.
#include "bytes/FileSave.h"
#include "cli/AnalysisCommands.h"
#include "cli/CheckCommand.h"
#include "cli/FileInput.h"
#include "cli/GenerateCommand.h"
#include "cli/PrintCommand.h"
#include "cli/SolveCommand.h"
#include "cli/Usage.h"
#include "common/FileNames.h"

#include <QStringList>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <new>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace {

int writeText(const char *text)
{
    if (writeStandardOutput(QByteArray(text)))
        return 0;
    std::perror("gridvane-cli: cannot write to standard output");
    return 2;
}

// A signal that ends the program takes its unfinished files with it (the
// temporary file of a PDF, a puzzle file half written), then ends it as
// the signal would have.
extern "C" void endBySignal(int signal)
{
    removeUnfinishedFiles();
    struct sigaction action
    { };
    action.sa_handler = SIG_DFL;
    ::sigaction(signal, &action, nullptr);
    ::raise(signal);
}

// A standard stream that the caller closed is held by /dev/null opened the
// other way round: no file the program opens later takes its number, so
// nothing meant for standard output lands in it, and a write to standard
// output (or a read of standard input) fails, and is reported.
void holdClosedStandardStreams()
{
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) < 0 && errno == EBADF)
            ::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    }
}

void handleSignals()
{
    struct sigaction action
    { };
    action.sa_handler = endBySignal;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(signal, &action, nullptr);
    // Beyond the file-size limit a write fails with EFBIG, which is
    // reported, instead of ending the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
}

int runCommand(int argc, char *argv[])
{
    // By their bytes: a file name need not be UTF-8.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(decodeFileName(QByteArray(argv[i])));

    if (args.isEmpty())
        return usageError("no command given");
    const QString command = args.takeFirst();
    if (command == u"solve")
        return runSolveCommand(args);
    if (command == u"print")
        return runPrintCommand(args);
    if (command == u"check")
        return runCheckCommand(args);
    if (command == u"generate")
        return runGenerateCommand(args);
    if (command == u"rate")
        return runRateCommand(args);
    if (command == u"explain")
        return runExplainCommand(args);
    if (command == u"--help" || command == u"-h" || command == u"help")
        return writeText(UsageText);
    if (command == u"--version")
        return writeText("gridvane-cli " GRIDVANE_VERSION "\n");
    return usageError(qPrintable(QStringLiteral("unknown command %1").arg(command)));
}

} // namespace

int main(int argc, char *argv[])
{
    holdClosedStandardStreams();
    handleSignals();
    try {
        return runCommand(argc, argv);
    } catch (const std::bad_alloc &) {
        std::fputs("gridvane-cli: out of memory\n", stderr);
        return 2;
    } catch (const std::system_error &error) {
        // Only starting a thread throws it: the threads started before
        // have ended when it arrives here.
        std::fprintf(stderr, "gridvane-cli: cannot start a thread: %s\n", error.code().message().c_str());
        return 2;
    }
}
