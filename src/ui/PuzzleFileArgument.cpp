#include "ui/PuzzleFileArgument.h"

#include "language/LanguageSources.h"

#include <QFileInfo>

QString puzzleFileArgument(const QStringList &arguments)
{
    // A file manager passes absolute names, which begin with "/" as the
    // options do: only the options' own names are taken as options.
    for (auto argument = arguments.crbegin(); argument != arguments.crend(); ++argument) {
        if (argument->isEmpty() || isCommandLineOption(*argument))
            continue;
        // A device or a FIFO goes to Load too, which refuses it with its
        // message without opening it.
        const QFileInfo file(*argument);
        if (file.exists() && !file.isDir())
            return file.absoluteFilePath();
    }
    return QString();
}
