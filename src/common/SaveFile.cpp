#include "SaveFile.h"

bool WriteAll(QSaveFile &file, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const qint64 written = file.write(data, left);
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

bool SaveWholeFile(const QString &fileName, const QByteArray &bytes, QString &reason)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !WriteAll(file, bytes)
        || !file.commit()) {
        reason = file.errorString();
        return false;
    }
    return true;
}
