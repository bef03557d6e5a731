// A small program for the translation tests: starts the translation layer
// as the real program does and prints what the texts come out as, before
// and after switches of the language.
#include "i18n/Translate.h"
#include "language/LangUtils.h"
#include "settings/VersionInfo.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

void printState()
{
    const QString line = CurrentLanguage() + u'|' + translate("Load puzzle") + u'|'
        + translate(" Solving cancelled by user") + u'|' + libraryText("Is a directory") + u'|'
        + QCoreApplication::translate("QPlatformTheme", "Cancel");
    std::printf("%s\n", line.toUtf8().constData());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    // --date FILE: the file's date in the user's short date format.
    if (arguments.size() == 2 && arguments.first() == QLatin1String("--date")) {
        std::printf("%s\n", fileDateText(arguments.at(1)).toUtf8().constData());
        return 0;
    }
    startTranslation(arguments);
    printState();
    for (const char *code : {"en", "de", "en"}) {
        QString error;
        if (!ChangeLanguage(QString::fromLatin1(code), error)) {
            std::printf("error: %s\n", error.toUtf8().constData());
            return 1;
        }
        printState();
    }
    return 0;
}
