// gridvane-cli: solves, checks, rates, explains, makes and prints puzzles without a display.
#include "cli/AnalysisCommands.h"
#include "cli/CheckCommand.h"
#include "cli/GenerateCommand.h"
#include "cli/PrintCommand.h"
#include "cli/SolveCommand.h"
#include "cli/Usage.h"
#include "common/FileNames.h"

#include <QStringList>

#include <cstdio>
#include <new>
#include <system_error>

namespace {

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
    if (command == u"--help" || command == u"-h" || command == u"help") {
        std::fputs(UsageText, stdout);
        return 0;
    }
    if (command == u"--version") {
        std::puts("gridvane-cli " GRIDVANE_VERSION);
        return 0;
    }
    return usageError(qPrintable(QStringLiteral("unknown command %1").arg(command)));
}

} // namespace

int main(int argc, char *argv[])
{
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
