/*
 * Decodes one UTF-8 sequence: the lead byte gives the length, the first bits and the smallest
 * value allowed, and each following byte adds six bits. The caller must pass an at inside text,
 * and value means something only when the length returned is not 0.
 */
#include "bytes/Utf8.h"

std::size_t utf8Char(std::string_view text, std::size_t at, char32_t &value)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        value = lead;
        return 1;
    }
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
    if (at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if ((next & 0xC0u) != 0x80u)
            return 0;
        // For E2 82 AC, value goes from 0x2 to 0x82 and then to 0x20AC.
        value = (value << 6) | (next & 0x3Fu);
    }
    // E0 80 80 yields 0, below the minimum 0x800, and is refused as overlong.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    return length;
}
