#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What a writer does with a name that exists but is no regular file (a
// device, a FIFO, a socket).
enum class NonRegularTarget {
    Refuse, // fail with NotRegularFileReason: it is never replaced
    WriteInto, // write into it directly, as Unix tools do with /dev/stdout
};

// Writes a file whole, named by its bytes. A regular file, or a new one, is
// written under a temporary name beside it and takes its place at commit(),
// so that a failure at any step leaves the earlier file as it was; only in a
// folder where no file can be created is an existing writable file written
// in place. An existing file that the user may not write is not replaced.
// Symbolic links stay links: the file they point to is written. While the
// temporary file exists, removeUnfinishedFiles() takes it away.
//
// Every step returns false on failure with reason() set to the system's
// reason (untranslated, as strerror words it), and later steps then fail.
class FileSave
{
public:
    explicit FileSave(std::string fileName, NonRegularTarget nonRegular = NonRegularTarget::Refuse);
    ~FileSave(); // cancels an uncommitted file
    FileSave(const FileSave &) = delete;
    FileSave &operator=(const FileSave &) = delete;

    bool open();
    bool write(std::string_view bytes);
    bool commit();
    // Drops what was written; the earlier file stays as it was (unless it
    // is being written in place or is no regular file).
    void cancel();

    const std::string &reason() const { return m_reason; }

private:
    bool fail(int error);
    bool openTarget(const std::string &target, int flags);
    void forgetTemporary();

    std::string m_name;
    NonRegularTarget m_nonRegular;
    std::string m_target; // the file that takes the bytes in the end
    std::string m_temporary; // empty when writing into m_target directly
    int m_temporarySlot = -1; // its entry for removeUnfinishedFiles, if it has one
    bool m_truncate = false; // a regular file written in place
    int m_fd = -1;
    std::int64_t m_written = 0;
    std::string m_reason;
};

// A file that is not finished yet, named by its bytes: from the moment it
// is created until forget() (or the destructor), removeUnfinishedFiles()
// takes it away.
class UnfinishedFile
{
public:
    explicit UnfinishedFile(const std::string &fileName);
    ~UnfinishedFile() { forget(); }
    UnfinishedFile(const UnfinishedFile &) = delete;
    UnfinishedFile &operator=(const UnfinishedFile &) = delete;

    void forget();

private:
    int m_slot;
};

// Removes every unfinished file, temporary files of FileSave included, for
// a program that a signal ends. Safe to call from a signal handler.
void removeUnfinishedFiles();

// While one lives, a file is being created and not yet known to
// removeUnfinishedFiles(): a signal that would end the program waits until
// the last one ends, which raises it again.
class FileCreation
{
public:
    FileCreation();
    ~FileCreation();
    FileCreation(const FileCreation &) = delete;
    FileCreation &operator=(const FileCreation &) = delete;
};

// For the handler of a signal that ends the program: true when a file is
// being created, and the handler is to return at once; the signal comes
// again once the file is known. Safe to call from a signal handler.
bool endingSignalWaits(int signal);
