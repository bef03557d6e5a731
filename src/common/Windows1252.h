#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Puzzle files are single-byte text in Windows-1252, so that a file written
// on one system reads the same on every other. The five bytes that the code
// page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control
// characters of the same code, both ways, so that every byte survives a read
// and a write.

// Every byte becomes one character.
QString decodeWindows1252(QByteArrayView bytes);

// Every character becomes one byte; a character that the code page cannot
// represent (a surrogate pair counts as one) is written as "?".
QByteArray encodeWindows1252(QStringView text);
