#pragma once

#include <QByteArray>
#include <QString>

// A file that could not be opened, read or written. Commands let it travel
// up to the window's one error handler, which shows message.
struct FileError
{
    QString fileName;
    QString message; // names the file and the system's reason
};

// The whole contents of a regular file of at most MaxWholeFileSize bytes
// (readWholeFile); throws FileError.
QByteArray readFileOrThrow(const QString &fileName);

// Replaces the file by bytes at once: a failed write leaves the earlier
// file as it was, and a device or FIFO is never replaced (saveWholeFile).
// Throws FileError.
void writeFileOrThrow(const QString &fileName, const QByteArray &bytes);

// The folder of a file name, with its trailing delimiter.
QString fileFolder(const QString &fileName);
