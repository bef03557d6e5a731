#include "FileInput.h"

#include "FileNames.h"
#include "ReadFile.h"

#include <cerrno>
#include <unistd.h>

std::optional<QByteArray> ReadInputFile(const QString &fileName, QByteArray &errorText)
{
    QByteArray bytes;
    QString reason;
    if (!readWholeFile(fileName, bytes, reason)) {
        errorText = "cannot read " + nativeFileName(fileName) + ": " + reason.toLocal8Bit();
        return std::nullopt;
    }
    return bytes;
}

bool WriteStandardOutput(const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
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
