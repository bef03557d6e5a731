#pragma once

#include "bytes/FileSave.h"

#include <QByteArray>
#include <QString>

// FileSave for a name kept as FileNames keeps it, with Qt's strings: writes
// a file whole, under a temporary name beside it that takes its place at
// commit(), so that a failure at any step leaves the earlier file as it was.
// Every step returns false on failure with reason() set to the system's
// reason (untranslated, as strerror words it), and later steps then fail.
class SaveFile
{
public:
    explicit SaveFile(const QString &fileName, NonRegularTarget nonRegular = NonRegularTarget::Refuse);

    bool open() { return m_file.open(); }
    bool write(const QByteArray &bytes)
    {
        return m_file.write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }
    bool commit() { return m_file.commit(); }
    // Drops what was written; the earlier file stays as it was (unless it
    // is being written in place or is no regular file).
    void cancel() { m_file.cancel(); }

    QString reason() const { return QString::fromLocal8Bit(m_file.reason()); }

private:
    FileSave m_file;
};

// open(), write() and commit() in one; false with the system's reason in reason.
bool saveWholeFile(const QString &fileName, const QByteArray &bytes, QString &reason,
    NonRegularTarget nonRegular = NonRegularTarget::Refuse);
