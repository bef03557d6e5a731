#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

// Writes all of bytes to a QSaveFile opened with QIODevice::Unbuffered;
// false when a write fails, the file's errorString() then holds the system's
// reason. A buffered QSaveFile takes a short write on a full disk for
// success and would commit a truncated file; unbuffered, every write is seen.
bool WriteAll(QSaveFile &file, const QByteArray &bytes);

// Replaces fileName by bytes at once: the earlier file stays intact unless
// every byte has been written. False with the system's reason in reason.
bool SaveWholeFile(const QString &fileName, const QByteArray &bytes, QString &reason);
