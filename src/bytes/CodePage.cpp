/*
 * Converts text between Windows-1252 bytes and UTF-8, one character at a time. Both directions
 * share one table for 0x80..0x9F: decoding indexes it, encoding searches it, and other codes up to
 * 0xFF keep their value.
 */
#include "bytes/CodePage.h"

#include "bytes/Utf8.h"

#include <array>

namespace {

// The characters of the bytes 0x80..0x9F; the rest of the code page is
// Latin-1.
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, //
};

// Three bytes suffice, because the characters come from windows1252Char and none exceeds 0x2122.
// For example, 0x20AC becomes E2 82 AC.
void appendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

char16_t windows1252Char(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0x9F ? HighControls[byte - 0x80] : char16_t(byte);
}

char windows1252Byte(char32_t c)
{
    // Codes 0x80..0x9F must go through the table: U+0081 is found at index 1, but U+0080 has no
    // entry and gives '?'.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < HighControls.size(); ++i) {
        if (HighControls[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

std::string utf8FromWindows1252(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (const char byte : bytes)
        appendUtf8(text, windows1252Char(static_cast<unsigned char>(byte)));
    return text;
}

std::string windows1252FromUtf8(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        char32_t c = 0;
        const std::size_t length = utf8Char(text, at, c);
        bytes += length == 0 ? '?' : windows1252Byte(c);
        // A length of 0 still advances one byte, or the loop would never end; decoding resumes at
        // the next byte.
        at += length == 0 ? 1 : length;
    }
    return bytes;
}
