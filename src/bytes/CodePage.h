#pragma once

#include <string>
#include <string_view>

// Puzzle files are single-byte text in Windows-1252, so that a file written
// on one system reads the same on every other. The five bytes that the code
// page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control
// characters of the same code, both ways, so that every byte survives a read
// and a write.

// The character of a byte.
char16_t windows1252Char(unsigned char byte);

// The byte of a character, or '?' for one the code page cannot represent.
char windows1252Byte(char32_t c);

// Every byte becomes one character, written in UTF-8.
std::string utf8FromWindows1252(std::string_view bytes);

// Every character of UTF-8 text becomes one byte, '?' where the code page
// cannot represent it; so does every byte that starts no valid UTF-8
// character.
std::string windows1252FromUtf8(std::string_view text);
