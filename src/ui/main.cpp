// The program's entry: prepares translation, creates the main window and
// runs the event loop.
#include "i18n/Translate.h"
#include "language/LangUtils.h"
#include "ui/PuzzleFileArgument.h"
#include "ui/SuMain.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

// Qt aborts with a long diagnostic when it finds no display; say it in one
// line instead.
bool displayAvailable()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// The display named by DISPLAY may be unreachable: Qt then prints several
// lines and aborts while QApplication starts. The messages of that start
// are held back, and a fatal one ends the program with the first of them on
// one line and exit status 1.
const char *programName = "gridvane";
QByteArray firstStartMessage;

void startMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (firstStartMessage.isEmpty())
        firstStartMessage = message.section(QLatin1Char('\n'), 0, 0).toLocal8Bit();
    if (type != QtFatalMsg)
        return;
    std::fprintf(stderr, "%s: %s; start it from a desktop session, or without one as: xvfb-run -a %s\n",
        programName, firstStartMessage.constData(), programName);
    std::_Exit(1);
}

} // namespace

int main(int argc, char *argv[])
{
    if (!displayAvailable()) {
        std::fprintf(stderr,
            "gridvane: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); "
            "start it from a desktop session, or without one as: xvfb-run -a %s\n",
            argc > 0 ? argv[0] : "gridvane");
        return 1;
    }
    if (argc > 0)
        programName = argv[0];
    const QtMessageHandler normalMessages = qInstallMessageHandler(startMessages);
    QApplication app(argc, argv);
    qInstallMessageHandler(normalMessages);
    // After QApplication, which sets the locale from the environment.
    startTranslation(QCoreApplication::arguments().mid(1));
    // The name, not the display name: on X11 Qt appends a display name to
    // every window title, and the dialogs carry their own titles alone.
    QCoreApplication::setApplicationName(translate("Gridvane"));
    // The desktop entry gridvane.desktop and its icon belong to this window.
    QGuiApplication::setDesktopFileName(QStringLiteral("gridvane"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/gridvane.svg")));
    // Commands report running out of memory themselves; this is for what
    // fails outside them, such as the window's creation.
    try {
        TSuForm form;
        form.show();
        // The file given on the command line is loaded once the window is
        // up, so that an error about it shows over the window.
        const QString fileName = puzzleFileArgument(QCoreApplication::arguments().mid(1));
        if (!fileName.isEmpty())
            QTimer::singleShot(0, &form, [&form, fileName] { form.openPuzzleFile(fileName); });
        return QApplication::exec();
    } catch (const std::bad_alloc &) {
        std::fprintf(stderr, "%s: out of memory\n", programName);
        return 2;
    }
}
