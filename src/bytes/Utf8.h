#pragma once

#include <cstddef>
#include <string_view>

// The character of the UTF-8 sequence at text[at], and its length; a length
// of 0 where no valid character starts (overlong forms, surrogates and
// values beyond U+10FFFF are not valid).
std::size_t utf8Char(std::string_view text, std::size_t at, char32_t &value);
