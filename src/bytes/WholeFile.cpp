#include "bytes/WholeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder keeps the system's own reason; anything else that is not a
// regular file gets ours, since no errno says it.
std::string notRegularReason(const struct stat &info)
{
    return S_ISDIR(info.st_mode) ? reasonText(EISDIR) : std::string(NotRegularFileReason);
}

bool readFd(int fd, std::int64_t sizeHint, std::int64_t limit, std::string &bytes, std::string &reason)
{
    // One read more than the file's size, to see its end; a file that
    // claims no size (as /proc files do) is read in blocks.
    std::int64_t capacity = sizeHint > 0 ? sizeHint + 1 : std::int64_t(64 * 1024);
    std::int64_t used = 0;
    for (;;) {
        capacity = std::min(capacity, limit + 1);
        if (static_cast<std::int64_t>(bytes.size()) < capacity)
            bytes.resize(static_cast<std::size_t>(capacity));
        const ssize_t got = ::read(fd, bytes.data() + used, static_cast<std::size_t>(capacity - used));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            reason = reasonText(errno);
            return false;
        }
        if (got == 0)
            break;
        used += got;
        if (used > limit) {
            reason = reasonText(EFBIG);
            return false;
        }
        if (used == capacity)
            capacity *= 2;
    }
    bytes.resize(static_cast<std::size_t>(used));
    return true;
}

} // namespace

std::string reasonText(int error)
{
    return std::strerror(error);
}

bool readFileBytes(const std::string &fileName, std::string &bytes, std::string &reason, std::int64_t limit)
{
    bytes.clear();
    // Looked at before opening: opening a FIFO waits for a writer, and
    // opening a device may set it going (a tape rewinds).
    struct stat info
    { };
    if (::stat(fileName.c_str(), &info) != 0) {
        reason = reasonText(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        reason = notRegularReason(info);
        return false;
    }
    // Non-blocking in case the name changed into a FIFO since.
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        reason = reasonText(errno);
        return false;
    }
    bool ok = false;
    if (::fstat(fd, &info) != 0)
        reason = reasonText(errno);
    else if (!S_ISREG(info.st_mode))
        reason = notRegularReason(info);
    else if (info.st_size > limit)
        reason = reasonText(EFBIG);
    else
        ok = readFd(fd, info.st_size, limit, bytes, reason);
    ::close(fd);
    if (!ok)
        bytes.clear();
    return ok;
}
