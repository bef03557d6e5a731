// The program's entry: prepares translation, creates the main window and
// runs the event loop.
#include "LangUtils.h"
#include "SuMain.h"
#include "Translate.h"

#include <QApplication>

#include <cstdio>

namespace {

// Qt aborts with a long diagnostic when it finds no display; say it in one
// line instead.
bool displayAvailable()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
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
    QApplication app(argc, argv);
    // After QApplication, which sets the locale from the environment.
    StartTranslation(QCoreApplication::arguments().mid(1));
    QApplication::setApplicationDisplayName(Translate("Gridvane"));
    TSuForm form;
    form.show();
    return QApplication::exec();
}
