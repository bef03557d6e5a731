#pragma once

#include <array>
#include <cstdint>

// The 81 cell values of a puzzle: 0 is an empty cell, 1..9 a digit. Indexed
// board[column][row], each running 1..9 (column 1 is the leftmost, row 1 the
// top row). The cells are stored column by column in one block, so a whole
// board copies as a unit: cells[(column - 1) * 9 + row - 1].
struct Board
{
    std::array<std::uint8_t, 81> cells{};

    class Column
    {
    public:
        explicit Column(std::uint8_t *first) : m_first(first) { }
        std::uint8_t &operator[](int row) const { return m_first[row - 1]; }

    private:
        std::uint8_t *m_first;
    };

    class ConstColumn
    {
    public:
        explicit ConstColumn(const std::uint8_t *first) : m_first(first) { }
        std::uint8_t operator[](int row) const { return m_first[row - 1]; }

    private:
        const std::uint8_t *m_first;
    };

    Column operator[](int column) { return Column(cells.data() + (column - 1) * 9); }
    ConstColumn operator[](int column) const { return ConstColumn(cells.data() + (column - 1) * 9); }

    friend bool operator==(const Board &, const Board &) = default;
};

static_assert(sizeof(Board) == 81, "a board is one block of 81 bytes");

// The box of a cell, 1..9, counted left to right and then top to bottom.
constexpr int BoxOf(int col, int row)
{
    return (col - 1) / 3 + ((row - 1) / 3) * 3 + 1;
}
