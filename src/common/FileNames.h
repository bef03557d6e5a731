#pragma once

#include <QByteArray>
#include <QString>

// File names on Linux are bytes, and most are UTF-8. A name that is not
// keeps each byte that is no part of a UTF-8 character as the lone
// surrogate U+DC80..U+DCFF of its value, so that nativeFileName gives the
// very bytes back; Qt's own decoding would turn them into U+FFFD, and the
// file could not be found again.
QString decodeFileName(const QByteArray &bytes);

// The bytes of a file name for the system's calls: UTF-8, with every lone
// surrogate U+DC80..U+DCFF turned back into its byte.
QByteArray nativeFileName(const QString &name);

// The system's text for an errno value, as strerror words it.
QString systemReason(int error);
