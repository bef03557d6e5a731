/*
 * Reads a file through readFileBytes under its native name; bytes is replaced in either case,
 * reason only on failure.
 */
#include "common/ReadFile.h"

#include "common/FileNames.h"

#include <string>

bool readWholeFile(const QString &fileName, QByteArray &bytes, QString &reason, qint64 limit)
{
    std::string read;
    std::string why;
    const bool ok = readFileBytes(nativeFileName(fileName).toStdString(), read, why, limit);
    bytes = QByteArray::fromStdString(read);
    if (!ok)
        reason = QString::fromLocal8Bit(why);
    return ok;
}
