#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Reads a whole file ("-" is not special here). On failure errorText is set
// to "cannot read NAME: REASON", with the system's reason.
std::optional<QByteArray> ReadWholeFile(const QString &fileName, QString &errorText);

// Reads standard input to its end; on failure errorText says why.
std::optional<QByteArray> ReadStandardInput(QString &errorText);

// Writes bytes to standard output; false (with errno set) when that fails.
bool WriteStandardOutput(const QByteArray &bytes);
