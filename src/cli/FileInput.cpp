/*
 * Adds a message for the user to the whole-file read, and sends a byte array straight to the
 * standard output descriptor.
 */
#include "cli/FileInput.h"

#include "common/FileNames.h"
#include "common/ReadFile.h"

#include <cerrno>
#include <unistd.h>

std::optional<QByteArray> readInputFile(const QString &fileName, QByteArray &errorText)
{
    QByteArray bytes;
    QString reason;
    if (!readWholeFile(fileName, bytes, reason)) {
        errorText = "cannot read " + nativeFileName(fileName) + ": " + reason.toLocal8Bit();
        return std::nullopt;
    }
    return bytes;
}

bool writeStandardOutput(const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        // One call may take only part of the bytes: if 60 of 100 are written, data moves on by 60
        // and 40 are left.
        const ssize_t written = ::write(STDOUT_FILENO, data, static_cast<std::size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}
