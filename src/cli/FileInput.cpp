#include "FileInput.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads fd to its end in large blocks; errno tells why when it fails.
bool ReadAll(int fd, QByteArray &bytes)
{
    struct stat info
    { };
    qsizetype block = 1 << 20;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        block = static_cast<qsizetype>(info.st_size) + 1;

    qsizetype used = 0;
    for (;;) {
        if (bytes.size() - used < block)
            bytes.resize(used + block);
        const ssize_t got = ::read(fd, bytes.data() + used, static_cast<std::size_t>(bytes.size() - used));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (got == 0)
            break;
        used += got;
    }
    bytes.truncate(used);
    return true;
}

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

std::optional<QByteArray> ReadWholeFile(const QString &fileName, QString &errorText)
{
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC);
    QByteArray bytes;
    bool ok = fd >= 0 && ReadAll(fd, bytes);
    const int error = errno;
    if (fd >= 0)
        ::close(fd);
    if (!ok) {
        errorText = QStringLiteral("cannot read %1: %2")
                        .arg(QDir::toNativeSeparators(fileName), SystemReason(error));
        return std::nullopt;
    }
    return bytes;
}

std::optional<QByteArray> ReadStandardInput(QString &errorText)
{
    QByteArray bytes;
    if (!ReadAll(STDIN_FILENO, bytes)) {
        errorText = QStringLiteral("cannot read standard input: %1").arg(SystemReason(errno));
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
