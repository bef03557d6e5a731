// gridvane-cli: solves, checks, rates, explains, makes and prints puzzles without a display.
#include "bytes/FileSave.h"
#include "cli/Commands.h"
#include "cli/FileInput.h"
#include "cli/Usage.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <new>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace {

int writeText(std::string_view text)
{
    return writeStandardOutput(text) ? 0 : outputFailure();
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

// A signal that ends the program takes its unfinished files with it (the
// temporary file of a PDF, a puzzle file half written), then ends it as
// the signal would have.
extern "C" void endBySignal(int signal)
{
    if (endingSignalWaits(signal))
        return;
    removeUnfinishedFiles();
    struct sigaction action
    { };
    action.sa_handler = SIG_DFL;
    ::sigaction(signal, &action, nullptr);
    ::raise(signal);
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

int runCommand(const Arguments &args)
{
    if (args.empty())
        return usageError("no command given");
    const std::string &name = args.front();
    const Arguments rest(args.begin() + 1, args.end());
    for (const Command &command : commands()) {
        if (name == command.name)
            return command.run(rest);
    }
    if (name == "--help" || name == "-h" || name == "help")
        return writeText(helpText());
    if (name == "--version")
        return writeText("gridvane-cli " GRIDVANE_VERSION "\n");
    return usageError("unknown command " + name);
}

} // namespace

int main(int argc, char *argv[])
{
    holdClosedStandardStreams();
    handleSignals();
    try {
        // By their bytes: a file name need not be UTF-8.
        return runCommand(Arguments(argv + 1, argv + argc));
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
