#include "bytes/FileSave.h"

#include "bytes/WholeFile.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The names of the unfinished files, for removeUnfinishedFiles. A signal
// handler can neither lock nor allocate, so each name is copied into a slot
// of its own, which it takes and gives back with atomic flags.
struct UnfinishedSlot
{
    std::atomic<bool> taken{false};
    std::atomic<bool> named{false}; // name holds the file's name
    std::array<char, PATH_MAX> name{};
};
// More than the files one command writes at a time; a file that finds no
// slot is still written, it is only not taken away by a signal.
std::array<UnfinishedSlot, 16> unfinishedSlots;

int rememberUnfinished(const std::string &fileName)
{
    if (fileName.size() >= PATH_MAX)
        return -1;
    for (std::size_t i = 0; i < unfinishedSlots.size(); ++i) {
        UnfinishedSlot &slot = unfinishedSlots[i];
        bool free = false;
        if (!slot.taken.compare_exchange_strong(free, true))
            continue;
        std::memcpy(slot.name.data(), fileName.c_str(), fileName.size() + 1);
        slot.named.store(true);
        return static_cast<int>(i);
    }
    return -1;
}

// The files being created, and the signal that waits for them. The handler
// writes the signal before it reads the count, and a creation counts down
// before it reads the signal, so one of the two always sees the other.
std::atomic<int> filesBeingCreated{0};
std::atomic<int> waitingSignal{0};

void forgetUnfinished(int slot)
{
    if (slot < 0)
        return;
    unfinishedSlots[static_cast<std::size_t>(slot)].named.store(false);
    unfinishedSlots[static_cast<std::size_t>(slot)].taken.store(false);
}

std::string folderOf(const std::string &name)
{
    const std::size_t slash = name.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : name.substr(0, slash);
}

std::string baseNameOf(const std::string &name)
{
    return name.substr(name.rfind('/') + 1);
}

// The file a name stands for, through any symbolic links: a link whose
// target does not exist yet is followed once, so the new file takes the
// link's target name.
std::string resolvedName(const std::string &name)
{
    char resolved[PATH_MAX];
    if (::realpath(name.c_str(), resolved) != nullptr)
        return resolved;
    struct stat info
    { };
    if (::lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return name;
    char target[PATH_MAX];
    const ssize_t length = ::readlink(name.c_str(), target, sizeof target - 1);
    if (length <= 0)
        return name;
    const std::string linked(target, static_cast<std::size_t>(length));
    return linked.front() == '/' ? linked : folderOf(name) + '/' + linked;
}

mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

FileSave::FileSave(std::string fileName, NonRegularTarget nonRegular)
    : m_name(std::move(fileName)), m_nonRegular(nonRegular)
{ }

FileSave::~FileSave()
{
    cancel();
}

bool FileSave::fail(int error)
{
    if (m_reason.empty())
        m_reason = reasonText(error);
    cancel();
    return false;
}

bool FileSave::openTarget(const std::string &target, int flags)
{
    m_target = target;
    m_fd = ::open(target.c_str(), flags | O_WRONLY | O_CLOEXEC | O_NOCTTY);
    return m_fd >= 0 || fail(errno);
}

bool FileSave::open()
{
    m_reason.clear();
    m_written = 0;
    const std::string target = resolvedName(m_name);
    mode_t mode = newFileMode();
    struct stat info
    { };
    const bool exists = ::stat(target.c_str(), &info) == 0;
    if (!exists && errno != ENOENT)
        return fail(errno);
    if (exists) {
        if (S_ISDIR(info.st_mode))
            return fail(EISDIR);
        if (!S_ISREG(info.st_mode)) {
            if (m_nonRegular == NonRegularTarget::WriteInto)
                return openTarget(target, 0);
            m_reason = NotRegularFileReason;
            return false;
        }
        // The system says why the file may not be written: a read-only
        // file system is not a missing permission.
        if (::access(target.c_str(), W_OK) != 0)
            return fail(errno);
        mode = info.st_mode & 07777;
    }

    std::string temporary = folderOf(target) + "/." + baseNameOf(target) + ".XXXXXX";
    const FileCreation creation;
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
    m_temporarySlot = rememberUnfinished(temporary);
    m_target = target;
    m_temporary = temporary;
    if (::fchmod(m_fd, mode) != 0)
        return fail(errno);
    return true;
}

bool FileSave::write(std::string_view bytes)
{
    if (m_fd < 0)
        return fail(EBADF);
    const char *data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(m_fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
        m_written += written;
    }
    return true;
}

bool FileSave::commit()
{
    if (m_fd < 0)
        return fail(EBADF);
    if (m_truncate && ::ftruncate(m_fd, m_written) != 0)
        return fail(errno);
    // A regular file is on the disk before it replaces the earlier one;
    // devices and FIFOs cannot be synced and need not be.
    if ((m_truncate || !m_temporary.empty()) && ::fsync(m_fd) != 0)
        return fail(errno);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        return fail(errno);
    if (!m_temporary.empty()) {
        if (::rename(m_temporary.c_str(), m_target.c_str()) != 0)
            return fail(errno);
        m_temporary.clear();
        forgetTemporary();
    }
    return true;
}

void FileSave::cancel()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.empty()) {
        ::unlink(m_temporary.c_str());
        m_temporary.clear();
    }
    forgetTemporary();
    m_truncate = false;
}

void FileSave::forgetTemporary()
{
    forgetUnfinished(m_temporarySlot);
    m_temporarySlot = -1;
}

UnfinishedFile::UnfinishedFile(const std::string &fileName) : m_slot(rememberUnfinished(fileName))
{ }

void UnfinishedFile::forget()
{
    forgetUnfinished(m_slot);
    m_slot = -1;
}

FileCreation::FileCreation()
{
    ++filesBeingCreated;
}

FileCreation::~FileCreation()
{
    if (--filesBeingCreated == 0) {
        const int signal = waitingSignal.exchange(0);
        if (signal != 0)
            ::raise(signal);
    }
}

bool endingSignalWaits(int signal)
{
    waitingSignal.store(signal);
    if (filesBeingCreated.load() > 0)
        return true;
    waitingSignal.store(0);
    return false;
}

void removeUnfinishedFiles()
{
    for (UnfinishedSlot &slot : unfinishedSlots) {
        if (slot.named.load())
            ::unlink(slot.name.data());
    }
}
