/*
 * Turns the text of a cell into its content. classifyCell trims the text, parses it as a 32-bit
 * number and sorts the result into empty, digit, out of range or not a number. readPuzzleCells
 * does a whole board by handing the overload it calls a function that looks up each cell's text.
 */
#include "puzzle/CellText.h"

namespace {

bool isTrimmed(char c)
{
    // Where char is signed, bytes from 128 up would be negative and be trimmed as well without the
    // cast.
    return static_cast<unsigned char>(c) <= 32;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

// The result is a view into the caller's text and lives no longer than that; text of blanks alone
// gives an empty view.
std::string_view trimCell(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isTrimmed(text[begin]))
        ++begin;
    while (end > begin && isTrimmed(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// Takes an optional sign, then an optional hex prefix ($, x or 0x), then digits up to the end.
// "-$1F" gives -31; "12a" gives nothing.
std::optional<std::int32_t> parseCellNumber(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }

    bool hex = false;
    if (!text.empty() && (text.front() == '$' || text.front() == 'x' || text.front() == 'X')) {
        hex = true;
        text.remove_prefix(1);
    } else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        hex = true;
        text.remove_prefix(2);
    }
    // A sign or prefix with no digits after it, such as "-" or "0x", is not a number.
    if (text.empty())
        return std::nullopt;

    // Accumulated in 64 bits; the loop stops as soon as the value leaves the
    // allowed range, so it cannot overflow.
    const std::uint64_t limit = hex ? 0xFFFFFFFFu : (negative ? 2147483648u : 2147483647u);
    const std::uint64_t base = hex ? 16 : 10;
    std::uint64_t value = 0;
    for (char c : text) {
        int digit = hex ? hexValue(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
        if (digit < 0)
            return std::nullopt;
        value = value * base + static_cast<std::uint64_t>(digit);
        if (value > limit)
            return std::nullopt;
    }

    // Hex values are taken as 32-bit patterns, so "$FFFFFFFF" becomes -1. Negating in unsigned
    // arithmetic lets -2147483648 through without signed overflow.
    std::uint32_t bits = static_cast<std::uint32_t>(value);
    if (negative)
        bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
}

CellContent classifyCell(std::string_view text)
{
    const std::string_view trimmed = trimCell(text);
    if (trimmed.empty())
        return CellContent{};
    const std::optional<std::int32_t> number = parseCellNumber(trimmed);
    if (!number)
        return CellContent{CellContent::Kind::NotANumber, 0};
    // Zero in any spelling, such as "0", "-0" or "$0", gives the same result as a blank cell.
    if (*number == 0)
        return CellContent{};
    // Numbers such as 10 or -3 keep their value in the result, while text that is not a number
    // carries 0.
    const bool digit = *number >= 1 && *number <= 9;
    return CellContent{digit ? CellContent::Kind::Digit : CellContent::Kind::OutOfRange, *number};
}

PuzzleCells readPuzzleCells(const BoardTexts &texts)
{
    // The explicit return type makes the lambda return a reference; without it each text would be
    // copied.
    return readPuzzleCells(
        [&](int cell) -> const std::string & { return texts[static_cast<std::size_t>(cell)]; });
}
