#pragma once

#include <QByteArray>
#include <QString>

// What a writer does with a name that exists but is no regular file (a
// device, a FIFO, a socket).
enum class NonRegularTarget {
    Refuse, // fail with NotRegularFileReason: it is never replaced
    WriteInto, // write into it directly, as Unix tools do with /dev/stdout
};

// Writes a file whole. A regular file, or a new one, is written under a
// temporary name beside it and takes its place at commit(), so that a failure
// at any step leaves the earlier file as it was; only in a folder where no
// file can be created is an existing writable file written in place. An
// existing file that the user may not write is not replaced. Symbolic links
// stay links: the file they point to is written.
//
// Every step returns false on failure with reason() set to the system's
// reason (untranslated, as strerror words it), and later steps then fail.
class SaveFile
{
public:
    explicit SaveFile(const QString &fileName, NonRegularTarget nonRegular = NonRegularTarget::Refuse);
    ~SaveFile(); // cancels an uncommitted file
    SaveFile(const SaveFile &) = delete;
    SaveFile &operator=(const SaveFile &) = delete;

    bool open();
    bool write(const QByteArray &bytes);
    bool commit();
    // Drops what was written; the earlier file stays as it was (unless it
    // is being written in place or is no regular file).
    void cancel();

    const QString &reason() const { return m_reason; }

private:
    bool fail(int error);
    bool openTarget(const QByteArray &target, int flags);

    QByteArray m_name;
    NonRegularTarget m_nonRegular;
    QByteArray m_target; // the file that takes the bytes in the end
    QByteArray m_temporary; // empty when writing into m_target directly
    bool m_truncate = false; // a regular file written in place
    int m_fd = -1;
    qint64 m_written = 0;
    QString m_reason;
};

// open(), write() and commit() in one; false with the system's reason in reason.
bool saveWholeFile(const QString &fileName, const QByteArray &bytes, QString &reason,
    NonRegularTarget nonRegular = NonRegularTarget::Refuse);
