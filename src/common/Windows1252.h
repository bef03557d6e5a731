#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Windows-1252, the code page of puzzle files (bytes/CodePage.h), for
// Qt's strings: every byte survives a read and a write.

// Every byte becomes one character.
QString decodeWindows1252(QByteArrayView bytes);

// Every character becomes one byte; a character that the code page cannot
// represent (a surrogate pair counts as one) is written as "?".
QByteArray encodeWindows1252(QStringView text);
