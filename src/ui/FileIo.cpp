/*
 * Turns failures of the whole-file reader and writer into FileError exceptions with a ready
 * message, and derives a file's folder.
 */
#include "ui/FileIo.h"

#include "common/PathUtils.h"
#include "common/ReadFile.h"
#include "common/SaveFile.h"
#include "i18n/Translate.h"

#include <QFileInfo>

QByteArray readFileOrThrow(const QString &fileName)
{
    QByteArray bytes;
    QString reason;
    if (!readWholeFile(fileName, bytes, reason))
        throw FileError{fileName, cannotOpenFileText(fileName, reason)};
    return bytes;
}

void writeFileOrThrow(const QString &fileName, const QByteArray &bytes)
{
    QString reason;
    if (!saveWholeFile(fileName, bytes, reason))
        throw FileError{fileName, cannotCreateFileText(fileName, reason)};
}

QString fileFolder(const QString &fileName)
{
    QString folder = QFileInfo(fileName).absolutePath();
    // The root folder already ends in the delimiter, so "/first.sud" gives "/" and not "//".
    if (!folder.endsWith(PathDelimiter))
        folder += PathDelimiter;
    return folder;
}
