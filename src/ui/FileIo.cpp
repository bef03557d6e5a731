#include "FileIo.h"

#include "PathUtils.h"
#include "Translate.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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
    // Unbuffered: a buffered QSaveFile takes a short write on a full disk for
    // success and commits a truncated file. Here every write is checked, and
    // the earlier file is replaced only once all bytes are out.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw FileError{fileName, CannotCreateFileText(fileName, file.errorString())};
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const qint64 written = file.write(data, left);
        if (written <= 0)
            throw FileError{fileName, CannotCreateFileText(fileName, file.errorString())};
        data += written;
        left -= written;
    }
    if (!file.commit())
        throw FileError{fileName, CannotCreateFileText(fileName, file.errorString())};
}

QString FileFolder(const QString &fileName)
{
    QString folder = QFileInfo(fileName).absolutePath();
    if (!folder.endsWith(PathDelimiter))
        folder += PathDelimiter;
    return folder;
}
