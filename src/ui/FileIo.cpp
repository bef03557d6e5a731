#include "FileIo.h"

#include "PathUtils.h"
#include "SaveFile.h"
#include "Translate.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

QByteArray ReadWholeFile(const QString &fileName)
{
    // Opening a folder for reading succeeds on Linux; reading it would not.
    if (QFileInfo(fileName).isDir())
        throw FileError{
            fileName, CannotOpenFileText(fileName, QString::fromLocal8Bit(std::strerror(EISDIR)))};
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError{fileName, CannotOpenFileText(fileName, file.errorString())};
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileError{fileName, CannotOpenFileText(fileName, file.errorString())};
    return bytes;
}

void WriteWholeFile(const QString &fileName, const QByteArray &bytes)
{
    QString reason;
    if (!SaveWholeFile(fileName, bytes, reason))
        throw FileError{fileName, CannotCreateFileText(fileName, reason)};
}

QString FileFolder(const QString &fileName)
{
    QString folder = QFileInfo(fileName).absolutePath();
    if (!folder.endsWith(PathDelimiter))
        folder += PathDelimiter;
    return folder;
}
