#include "common/ReadFile.h"

#include "common/FileNames.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder keeps the system's own reason; anything else that is not a
// regular file gets ours, since no errno says it.
QString notRegularReason(const struct stat &info)
{
    return S_ISDIR(info.st_mode) ? systemReason(EISDIR) : QString::fromLatin1(NotRegularFileReason);
}

bool readFd(int fd, qint64 sizeHint, qint64 limit, QByteArray &bytes, QString &reason)
{
    // One read more than the file's size, to see its end; a file that
    // claims no size (as /proc files do) is read in blocks.
    qint64 capacity = sizeHint > 0 ? sizeHint + 1 : qint64(64 * 1024);
    qint64 used = 0;
    for (;;) {
        capacity = qMin(capacity, limit + 1);
        if (bytes.size() < capacity)
            bytes.resize(capacity);
        const ssize_t got = ::read(fd, bytes.data() + used, static_cast<std::size_t>(capacity - used));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            reason = systemReason(errno);
            return false;
        }
        if (got == 0)
            break;
        used += got;
        if (used > limit) {
            reason = systemReason(EFBIG);
            return false;
        }
        if (used == capacity)
            capacity *= 2;
    }
    bytes.truncate(used);
    return true;
}

} // namespace

bool readWholeFile(const QString &fileName, QByteArray &bytes, QString &reason, qint64 limit)
{
    bytes.clear();
    const QByteArray name = nativeFileName(fileName);
    // Looked at before opening: opening a FIFO waits for a writer, and
    // opening a device may set it going (a tape rewinds).
    struct stat info
    { };
    if (::stat(name.constData(), &info) != 0) {
        reason = systemReason(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        reason = notRegularReason(info);
        return false;
    }
    // Non-blocking in case the name changed into a FIFO since.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        reason = systemReason(errno);
        return false;
    }
    bool ok = false;
    if (::fstat(fd, &info) != 0)
        reason = systemReason(errno);
    else if (!S_ISREG(info.st_mode))
        reason = notRegularReason(info);
    else if (info.st_size > limit)
        reason = systemReason(EFBIG);
    else
        ok = readFd(fd, info.st_size, limit, bytes, reason);
    ::close(fd);
    if (!ok)
        bytes.clear();
    return ok;
}
