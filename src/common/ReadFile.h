#pragma once

#include <QByteArray>
#include <QString>

// The largest file that the program reads whole. Puzzle files hold a few
// hundred bytes and settings files a few kilobytes; the limit keeps a file
// chosen by mistake (a disk image, a log) from taking the machine's memory,
// while leaving room for files that tools or hands have bloated.
inline constexpr qint64 MaxWholeFileSize = 64 * 1024 * 1024;

// The reasons given for what readWholeFile refuses; the other reasons are
// the system's texts.
inline constexpr char NotRegularFileReason[] = "Not a regular file";

// Reads the whole of a regular file. A folder, a device, a FIFO or a socket
// is refused without waiting on it, and so is a file of more than limit
// bytes, however it grows while it is read. On failure returns false with
// reason set to the system's reason (untranslated, as strerror words it)
// and bytes empty.
bool readWholeFile(
    const QString &fileName, QByteArray &bytes, QString &reason, qint64 limit = MaxWholeFileSize);
