#include "common/SaveFile.h"

#include "common/FileNames.h"
#include "common/ReadFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray folderOf(const QByteArray &name)
{
    const qsizetype slash = name.lastIndexOf('/');
    if (slash < 0)
        return QByteArray(".");
    return slash == 0 ? QByteArray("/") : name.left(slash);
}

QByteArray baseNameOf(const QByteArray &name)
{
    return name.mid(name.lastIndexOf('/') + 1);
}

// The file a name stands for, through any symbolic links: a link whose
// target does not exist yet is followed once, so the new file takes the
// link's target name.
QByteArray resolvedName(const QByteArray &name)
{
    char resolved[PATH_MAX];
    if (::realpath(name.constData(), resolved) != nullptr)
        return QByteArray(resolved);
    struct stat info
    { };
    if (::lstat(name.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
        return name;
    char target[PATH_MAX];
    const ssize_t length = ::readlink(name.constData(), target, sizeof target - 1);
    if (length <= 0)
        return name;
    const QByteArray linked(target, length);
    return linked.startsWith('/') ? linked : folderOf(name) + '/' + linked;
}

mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

SaveFile::SaveFile(const QString &fileName, NonRegularTarget nonRegular)
    : m_name(nativeFileName(fileName)), m_nonRegular(nonRegular)
{ }

SaveFile::~SaveFile()
{
    cancel();
}

bool SaveFile::fail(int error)
{
    if (m_reason.isEmpty())
        m_reason = systemReason(error);
    cancel();
    return false;
}

bool SaveFile::openTarget(const QByteArray &target, int flags)
{
    m_target = target;
    m_fd = ::open(target.constData(), flags | O_WRONLY | O_CLOEXEC | O_NOCTTY);
    return m_fd >= 0 || fail(errno);
}

bool SaveFile::open()
{
    m_reason.clear();
    m_written = 0;
    const QByteArray target = resolvedName(m_name);
    mode_t mode = newFileMode();
    struct stat info
    { };
    const bool exists = ::stat(target.constData(), &info) == 0;
    if (!exists && errno != ENOENT)
        return fail(errno);
    if (exists) {
        if (S_ISDIR(info.st_mode))
            return fail(EISDIR);
        if (!S_ISREG(info.st_mode)) {
            if (m_nonRegular == NonRegularTarget::WriteInto)
                return openTarget(target, 0);
            m_reason = QString::fromLatin1(NotRegularFileReason);
            return false;
        }
        // The system says why the file may not be written: a read-only
        // file system is not a missing permission.
        if (::access(target.constData(), W_OK) != 0)
            return fail(errno);
        mode = info.st_mode & 07777;
    }

    QByteArray temporary = folderOf(target) + "/." + baseNameOf(target) + ".XXXXXX";
    m_fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (m_fd < 0) {
        // In a folder that the user may not write, the file itself may
        // still be writable: then it is written in place.
        if (errno == EACCES && exists) {
            m_truncate = true;
            return openTarget(target, 0);
        }
        return fail(errno);
    }
    m_target = target;
    m_temporary = temporary;
    if (::fchmod(m_fd, mode) != 0)
        return fail(errno);
    return true;
}

bool SaveFile::write(const QByteArray &bytes)
{
    if (m_fd < 0)
        return fail(EBADF);
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(m_fd, data, static_cast<std::size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        data += written;
        left -= written;
        m_written += written;
    }
    return true;
}

bool SaveFile::commit()
{
    if (m_fd < 0)
        return fail(EBADF);
    if (m_truncate && ::ftruncate(m_fd, m_written) != 0)
        return fail(errno);
    // A regular file is on the disk before it replaces the earlier one;
    // devices and FIFOs cannot be synced and need not be.
    if ((m_truncate || !m_temporary.isEmpty()) && ::fsync(m_fd) != 0)
        return fail(errno);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        return fail(errno);
    if (!m_temporary.isEmpty()) {
        if (::rename(m_temporary.constData(), m_target.constData()) != 0)
            return fail(errno);
        m_temporary.clear();
    }
    return true;
}

void SaveFile::cancel()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.isEmpty()) {
        ::unlink(m_temporary.constData());
        m_temporary.clear();
    }
    m_truncate = false;
}

bool saveWholeFile(
    const QString &fileName, const QByteArray &bytes, QString &reason, NonRegularTarget nonRegular)
{
    SaveFile file(fileName, nonRegular);
    if (file.open() && file.write(bytes) && file.commit())
        return true;
    reason = file.reason();
    return false;
}
