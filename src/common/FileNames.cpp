/*
 * Carries file names between the system's bytes and QString text so that bytes outside UTF-8
 * survive the round trip. Decoding stores such a byte as a lone surrogate, and encoding looks for
 * those surrogates and copies the text between them as UTF-8.
 */
#include "common/FileNames.h"

#include "bytes/Utf8.h"

#include <cstring>

namespace {

bool isEscapedByte(char16_t c)
{
    return c >= 0xDC80 && c <= 0xDCFF;
}

} // namespace

QString decodeFileName(const QByteArray &bytes)
{
    QString name;
    name.reserve(bytes.size());
    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    for (qsizetype at = 0; at < bytes.size();) {
        char32_t value = 0;
        const auto length = static_cast<qsizetype>(utf8Char(text, static_cast<std::size_t>(at), value));
        if (length == 0) {
            // The cast to unsigned char keeps the sum in range where char is signed: byte 0xE9
            // becomes U+DCE9.
            name += QChar(static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(bytes[at])));
            ++at;
            continue;
        }
        if (QChar::requiresSurrogates(value)) {
            name += QChar(QChar::highSurrogate(value));
            name += QChar(QChar::lowSurrogate(value));
        } else {
            name += QChar(static_cast<char16_t>(value));
        }
        at += length;
    }
    return name;
}

QByteArray nativeFileName(const QString &name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype plainFrom = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        // A low surrogate after a high one is half of a real character.
        const bool pairHalf = i > 0 && name.at(i - 1).isHighSurrogate();
        if (!isEscapedByte(c) || pairHalf)
            continue;
        // The run before the escape goes out first, to keep the order: for "a", U+DCE9, "b" this
        // appends "a", then byte 0xE9, and "b" follows after the loop.
        bytes += QStringView(name).mid(plainFrom, i - plainFrom).toUtf8();
        bytes += static_cast<char>(c - 0xDC00);
        plainFrom = i + 1;
    }
    bytes += QStringView(name).mid(plainFrom).toUtf8();
    return bytes;
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}
