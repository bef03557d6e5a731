/*
 * Makes a chain of folders and writes a new file into an open folder, reporting failures as text
 * in reason. The writer creates the file exclusively, writes and syncs it, and removes it by the
 * same folder descriptor if a later step fails.
 */
#include "bytes/NewFile.h"

#include "bytes/FileSave.h"
#include "bytes/WholeFile.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

bool makeFolders(const std::string &folder, std::string &reason)
{
    // Starting at 1 skips the root slash, so "/a/b" gives "/a" and then "/a/b", where npos takes
    // the whole name.
    for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        const std::string part = folder.substr(0, end);
        struct stat info
        { };
        if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) {
            reason = reasonText(errno);
            return false;
        }
        // EEXIST also comes for a plain file, so stat decides; it follows links, so a link to a
        // folder passes.
        if (::stat(part.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
            reason = reasonText(ENOTDIR);
            return false;
        }
        if (end == std::string::npos)
            return true;
    }
}

bool writeNewFile(int folderFd, const std::string &name, const std::string &fullName, std::string_view bytes,
    std::string &reason)
{
    std::optional<FileCreation> creation(std::in_place);
    const int fd = ::openat(
        folderFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
        reason = reasonText(errno);
        return false;
    }
    // Known only once it is ours: a signal must never take away a file of
    // that name that was there before.
    UnfinishedFile unfinished(fullName);
    creation.reset();
    int error = 0;
    // write may take only part of the bytes, so each round goes on from done.
    for (std::size_t done = 0; error == 0 && done < bytes.size();) {
        const ssize_t count = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (count >= 0)
            done += static_cast<std::size_t>(count);
        else if (errno != EINTR)
            error = errno;
    }
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (error == 0)
        unfinished.forget();
    // The descriptor is closed on success and failure alike, but an earlier error is kept, so
    // reason names the first failure.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0)
        return true;
    ::unlinkat(folderFd, name.c_str(), 0);
    reason = reasonText(error);
    return false;
}
