/*
 * Converts file names between bytes and QString so that a decoded name gives back its exact bytes.
 * decodeFileName reads one UTF-8 character at a time and turns each byte that fits none into a
 * lone low surrogate; nativeFileName finds those surrogates and encodes the text between them as
 * UTF-8.
 */
#include "common/FileNames.h"

#include <cstring>

namespace {

// The length of the UTF-8 character that starts at bytes[at], or 0 when no
// valid one does (overlong forms, surrogates and values beyond U+10FFFF
// are not valid).
qsizetype utf8Length(const QByteArray &bytes, qsizetype at, char32_t &value)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    qsizetype length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        value = lead;
        return 1;
    }
    // 0xC0 and 0xC1 are left out because they could only start overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1Fu;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0Fu;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07u;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (at + length > bytes.size())
        return 0;
    for (qsizetype i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if ((next & 0xC0u) != 0x80u)
            return 0;
        // Each further byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29 = 0xE9.
        value = (value << 6) | (next & 0x3Fu);
    }
    // E0 80 80 gives 0, which is below the minimum of 0x800 and so is refused as overlong.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    return length;
}

bool isEscapedByte(char16_t c)
{
    return c >= 0xDC80 && c <= 0xDCFF;
}

} // namespace

QString decodeFileName(const QByteArray &bytes)
{
    QString name;
    name.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        char32_t value = 0;
        const qsizetype length = utf8Length(bytes, at, value);
        if (length == 0) {
            // Byte E9 becomes U+DCE9. Only one byte is passed over, so a valid character right
            // after it is still found.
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
        // U+1F480 is stored as D83D DC80, and its second half would pass for an escaped byte
        // without the pair test.
        if (!isEscapedByte(c) || pairHalf)
            continue;
        // The plain text since the last escaped byte is encoded first, which keeps the bytes in
        // order.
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
