// gridvane-cli: solves, checks, rates, explains, makes and prints puzzles without a display.
#include "AnalysisCommands.h"
#include "CheckCommand.h"
#include "FileNames.h"
#include "GenerateCommand.h"
#include "PrintCommand.h"
#include "SolveCommand.h"
#include "Usage.h"

#include <QStringList>

#include <cstdio>
#include <new>

namespace {

int RunCommand(int argc, char *argv[])
{
    // By their bytes: a file name need not be UTF-8.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(decodeFileName(QByteArray(argv[i])));

    if (args.isEmpty())
        return UsageError("no command given");
    const QString command = args.takeFirst();
    if (command == u"solve")
        return RunSolveCommand(args);
    if (command == u"print")
        return RunPrintCommand(args);
    if (command == u"check")
        return RunCheckCommand(args);
    if (command == u"generate")
        return RunGenerateCommand(args);
    if (command == u"rate")
        return RunRateCommand(args);
    if (command == u"explain")
        return RunExplainCommand(args);
    if (command == u"--help" || command == u"-h" || command == u"help") {
        std::fputs(UsageText, stdout);
        return 0;
    }
    if (command == u"--version") {
        std::puts("gridvane-cli " GRIDVANE_VERSION);
        return 0;
    }
    return UsageError(qPrintable(QStringLiteral("unknown command %1").arg(command)));
}

} // namespace

int main(int argc, char *argv[])
{
    try {
        return RunCommand(argc, argv);
    } catch (const std::bad_alloc &) {
        std::fputs("gridvane-cli: out of memory\n", stderr);
        return 2;
    }
}
