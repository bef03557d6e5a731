/*
 * Converts between Windows-1252 bytes and Qt's UTF-16 text, one character at a time.
 */
#include "common/Windows1252.h"

#include "bytes/CodePage.h"

QString decodeWindows1252(QByteArrayView bytes)
{
    // May start uninitialized because the loop fills exactly bytes.size() characters.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char byte : bytes)
        *out++ = QChar(windows1252Char(static_cast<unsigned char>(byte)));
    return text;
}

QByteArray encodeWindows1252(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            bytes.append('?');
            // Skips the low half, so the pair gives one "?", not two.
            ++i;
            continue;
        }
        bytes.append(c.isSurrogate() ? '?' : windows1252Byte(c.unicode()));
    }
    return bytes;
}
