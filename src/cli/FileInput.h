#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Reads a whole puzzle file (readWholeFile: regular files only, within the
// size limit; "-" is not special here). On failure errorText is set to
// "cannot read NAME: REASON", with the name's own bytes and the system's
// reason.
std::optional<QByteArray> readInputFile(const QString &fileName, QByteArray &errorText);

// Writes bytes to standard output; false (with errno set) when that fails.
bool writeStandardOutput(const QByteArray &bytes);
