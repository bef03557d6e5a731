#include "analysis/SolutionCounter.h"

#include "analysis/Geometry.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

// The board is kept band by band. A band is three rows, 27 cells, and a cell
// of band b at position p (0..26, row by row) is cell b * 27 + p. For each
// digit and band one 27-bit word holds the cells where the digit is placed or
// still possible, so that every row, box and column holds at least one bit of
// each digit, and exactly one once the digit is placed there.
//
// Within a band a digit takes one cell in each of its three rows and three
// boxes. Reduced to the nine row-box segments of three cells, the digit's
// cells in a band must contain a matching of rows to boxes; segments outside
// every such matching are cleared. That one table look-up does box-line
// reductions both ways and finds hidden singles in boxes and rows. A row left
// with one cell places the digit: its column is cleared in the other bands
// and the other digits leave the cell. Once the segments are settled, the
// same matching runs on the stacks (bands against columns) and naked singles
// are placed. These are the quick rules.
//
// The quick rules see one digit at a time, or one cell. A contradiction spread
// over several digits (three digits with two cells left for them in a row)
// stays hidden from them until guesses elsewhere have filled most of the
// grid, and a search that guesses elsewhere first enumerates every filling of
// the rest. So a count runs in two stages. The first uses the quick rules and
// guesses on a cell with two candidates, the one with the most unsolved cells
// around it (quickGuess). It is fast on every real puzzle, but it gives up
// after QuickGuessLimit guesses. The count then starts over with the thorough
// rules as well: in every row, column and box the digits must have distinct
// cells, and in every digit the rows distinct columns. Each is a matching of
// nine against nine, and a candidate that no complete matching uses is
// cleared, so that a unit that cannot be completed is a contradiction at
// once, whatever the number of digits involved, and so are naked and hidden
// subsets and fish of every size. The thorough stage guesses on the ways a
// digit has left to lie in a band or a stack, in the band or stack with the
// fewest (guessOnWays): each way settles the digit in three boxes at once. A
// grid whose contradiction lies in one unit or one digit thus costs at most
// the first stage and one settled board; one that needs guesses to show it
// costs as many boards as those guesses make, a few dozen on the nearly empty
// grids found hardest for it (bench/data/hostile_grids.txt).

namespace {

constexpr std::uint32_t BandCells = 0x7FFFFFF;
constexpr std::uint32_t RowCells = 0x1FF;

// The guesses the quick stage may take: half a thousandth of a second. Of
// the 135,000 puzzles of the benchmark sets, the hardest included, one takes
// more than 1,024 and none more than 1,300; a grid that takes this many has
// the quick rules going astray, and the thorough stage answers it in a
// millisecond or two.
constexpr int QuickGuessLimit = 2048;

// The rows of a band matched to its boxes, a segment (bit row * 3 + box)
// each: the ways a digit can lie in a band. With bands for rows and columns
// for boxes, the same for a stack.
constexpr std::array<std::uint16_t, 6> Matchings = {0421, 0241, 0412, 0142, 0214, 0124};

struct Tables
{
    // The boxes (3 bits) in which the 9 cells of a row have any bit.
    std::array<std::uint8_t, 512> rowBoxes{};
    // For the nine segments present (bit row * 3 + box): those that lie on
    // some matching of the three rows to the three boxes.
    std::array<std::uint16_t, 512> matched{};
    // The cells of a set of segments.
    std::array<std::uint32_t, 512> segmentCells{};
    // The other cells of a band cell's row and box.
    std::array<std::uint32_t, 27> bandPeers{};
};

constexpr Tables buildTables()
{
    Tables t;
    for (int row = 0; row < 512; ++row) {
        for (int box = 0; box < 3; ++box) {
            if (row & (7 << (box * 3)))
                t.rowBoxes[row] = static_cast<std::uint8_t>(t.rowBoxes[row] | (1 << box));
        }
    }
    for (int present = 0; present < 512; ++present) {
        for (const std::uint16_t matching : Matchings) {
            if ((present & matching) == matching)
                t.matched[present] = static_cast<std::uint16_t>(t.matched[present] | matching);
        }
        std::uint32_t cells = 0;
        for (int segment = 0; segment < 9; ++segment) {
            if (present & (1 << segment))
                cells |= 7u << ((segment / 3) * 9 + (segment % 3) * 3);
        }
        t.segmentCells[present] = cells;
    }
    for (int p = 0; p < 27; ++p) {
        std::uint32_t peers = RowCells << (p / 9 * 9);
        for (int row = 0; row < 3; ++row)
            peers |= 7u << (row * 9 + p % 9 / 3 * 3);
        t.bandPeers[p] = peers & ~(1u << p);
    }
    return t;
}

constexpr Tables TheTables = buildTables();

constexpr std::uint32_t columnsOf(std::uint32_t cells)
{
    return (cells | cells >> 9 | cells >> 18) & RowCells;
}

constexpr std::uint32_t inAllRows(std::uint32_t columns)
{
    return columns | columns << 9 | columns << 18;
}

// The words of the board are band by band, nine digits each.
constexpr int wordOf(int digit, int band)
{
    return band * 9 + digit;
}

constexpr bool atMostOne(std::uint32_t bits)
{
    return (bits & (bits - 1)) == 0;
}

// One way a guess may go: digit keeps only the cells kept of each band.
struct Alternative
{
    int digit = 0;
    std::array<std::uint32_t, 3> kept{BandCells, BandCells, BandCells};
};

struct Board
{
    std::array<std::uint32_t, 27> digitCells; // [wordOf(digit, band)], digit 0..8
    std::array<std::uint32_t, 3> unsolved; // the cells of each band without a digit

    bool solved() const { return (unsolved[0] | unsolved[1] | unsolved[2]) == 0; }

    // Takes the way of a guess; the next settle() does the rest. Returns the
    // words it changed, as settle() takes them.
    std::uint32_t narrow(const Alternative &alternative)
    {
        std::uint32_t changed = 0;
        for (int band = 0; band < 3; ++band) {
            const int word = wordOf(alternative.digit, band);
            const std::uint32_t kept = digitCells[word] & alternative.kept[static_cast<std::size_t>(band)];
            changed |= static_cast<std::uint32_t>(kept != digitCells[word]) << word;
            digitCells[word] = kept;
        }
        return changed;
    }

    // Keeps digit only in cell p of band (and out of the rest of its row
    // and box); the next settle() does the rest. Returns the word touched.
    int place(int digit, int band, int p)
    {
        const int word = wordOf(digit, band);
        digitCells[word] &= ~TheTables.bandPeers[p];
        return word;
    }

    void store(Puzzle &solution) const
    {
        for (int digit = 0; digit < 9; ++digit) {
            for (int band = 0; band < 3; ++band) {
                for (std::uint32_t cells = digitCells[wordOf(digit, band)]; cells; cells &= cells - 1)
                    solution[band * 27 + std::countr_zero(cells)] = static_cast<std::uint8_t>(digit + 1);
            }
        }
    }

    // The candidates of every cell, as digit masks.
    std::array<DigitMask, 81> candidates() const
    {
        std::array<DigitMask, 81> cells{};
        for (int band = 0; band < 3; ++band) {
            for (int digit = 0; digit < 9; ++digit) {
                for (std::uint32_t bits = digitCells[wordOf(digit, band)]; bits; bits &= bits - 1) {
                    DigitMask &mask = cells[band * 27 + std::countr_zero(bits)];
                    mask = static_cast<DigitMask>(mask | 1u << digit);
                }
            }
        }
        return cells;
    }

    // Applies the quick rules until none changes anything; false on a
    // contradiction. changed marks the words (bit wordOf(digit, band)) that
    // changed since the board was last settled.
    bool settle(std::uint32_t changed)
    {
        for (;;) {
            std::uint32_t touched = 0;
            while (changed) {
                const int word = std::countr_zero(changed);
                changed &= changed - 1;
                touched |= 1u << word;
                if (!settleWord(word, changed))
                    return false;
            }
            if (!findSingles(touched, changed))
                return false;
            if (!changed)
                return true;
        }
    }

    // The quick rules, the matchings of every unit and digit once, and the
    // quick rules again on what the matchings cleared. Another round of
    // matchings would clear a little more, but costs more than the guesses it
    // saves; the next guess's settle runs them again.
    bool settleThoroughly(std::uint32_t changed)
    {
        if (!settle(changed) || !clearUnmatched(changed))
            return false;
        return !changed || settle(changed);
    }

private:
    bool settleWord(int word, std::uint32_t &changed)
    {
        const std::uint32_t before = digitCells[word];
        const std::uint32_t row0 = before & RowCells;
        const std::uint32_t row1 = before >> 9 & RowCells;
        const std::uint32_t row2 = before >> 18;
        const unsigned segments
            = TheTables.rowBoxes[row0] | TheTables.rowBoxes[row1] << 3 | TheTables.rowBoxes[row2] << 6;
        const unsigned kept = TheTables.matched[segments];
        if (!kept)
            return false;
        // Mostly every segment stays, and the word needs no second look-up.
        std::uint32_t cells = before;
        if (kept != segments) {
            cells &= TheTables.segmentCells[kept];
            digitCells[word] = cells;
        }

        // Every row still has a cell; those with only one hold the digit.
        std::uint32_t placed = 0;
        for (int row = 0; row < 3; ++row) {
            const std::uint32_t rowCells = cells & (RowCells << (row * 9));
            if (atMostOne(rowCells))
                placed |= rowCells;
        }
        const int band = word / 9;
        const std::uint32_t fresh = placed & unsolved[band];
        if (!fresh)
            return true;
        unsolved[band] &= ~fresh;
        const int digit = word % 9;
        // All digits of the band lose the cells, then this one gets them back.
        std::uint32_t hit = 0;
        for (int other = 0; other < 9; ++other) {
            std::uint32_t &otherCells = digitCells[band * 9 + other];
            hit |= static_cast<std::uint32_t>((otherCells & fresh) != 0) << other;
            otherCells &= ~fresh;
        }
        digitCells[word] = cells;
        changed |= (hit & ~(1u << digit)) << (band * 9);
        const std::uint32_t column = inAllRows(columnsOf(fresh));
        // Without a branch on whether the column held the digit there: that
        // goes either way too often to be foreseen.
        for (const int otherBand : {band == 2 ? 0 : band + 1, band == 0 ? 2 : band - 1}) {
            const int otherWord = wordOf(digit, otherBand);
            changed |= static_cast<std::uint32_t>((digitCells[otherWord] & column) != 0) << otherWord;
            digitCells[otherWord] &= ~column;
        }
        return true;
    }

    // Places naked singles and clears what the stacks rule out, in the bands
    // and digits of the words touched since the last call; false when a cell
    // has no candidate or a column lacks a digit. Hidden singles in columns
    // are not looked for: the stacks find most of them, and looking costs
    // more than the guesses it saves.
    bool findSingles(std::uint32_t touched, std::uint32_t &changed)
    {
        for (int band = 0; band < 3; ++band) {
            if (!unsolved[band] || !(touched & (RowCells << (band * 9))))
                continue;
            std::uint32_t one = 0, two = 0;
            for (int digit = 0; digit < 9; ++digit) {
                const std::uint32_t cells = digitCells[wordOf(digit, band)];
                two |= one & cells;
                one |= cells;
            }
            if (unsolved[band] & ~one)
                return false;
            for (std::uint32_t singles = unsolved[band] & ~two; singles; singles &= singles - 1) {
                const int p = std::countr_zero(singles);
                // The cell has one candidate left, or none when an earlier
                // single of this pass took it.
                int digit = -1;
                for (int candidate = 0; candidate < 9; ++candidate)
                    digit = digitCells[wordOf(candidate, band)] >> p & 1 ? candidate : digit;
                if (digit < 0)
                    return false;
                changed |= 1u << place(digit, band, p);
            }
        }
        for (int digit = 0; digit < 9; ++digit) {
            if (!(touched & (01001001u << digit)))
                continue;
            std::array<std::uint32_t, 3> columns{};
            for (int band = 0; band < 3; ++band)
                columns[band] = columnsOf(digitCells[wordOf(digit, band)]);
            if ((columns[0] | columns[1] | columns[2]) != RowCells)
                return false;
            // In a stack the digit takes one column of each band's box and
            // one band of each column: the same matching as within a band,
            // with bands for rows and columns for boxes.
            for (int stack = 0; stack < 3; ++stack) {
                const int shift = stack * 3;
                const unsigned present = (columns[0] >> shift & 7) | (columns[1] >> shift & 7) << 3
                    | (columns[2] >> shift & 7) << 6;
                const unsigned kept = TheTables.matched[present];
                if (!kept)
                    return false;
                if (kept == present)
                    continue;
                for (int band = 0; band < 3; ++band) {
                    const std::uint32_t lost = (present & ~kept) >> (band * 3) & 7;
                    if (!lost)
                        continue;
                    const int word = wordOf(digit, band);
                    digitCells[word] &= ~inAllRows(lost << shift);
                    columns[band] &= ~(lost << shift);
                    changed |= 1u << word;
                }
            }
        }
        return true;
    }

    // Clears every candidate that no complete matching of a unit's cells to
    // its digits uses, and every cell of a digit that no matching of the
    // digit's rows to its columns uses; false when a unit or a digit has no
    // complete matching at all.
    bool clearUnmatched(std::uint32_t &changed);
};

// True when the rows of open, which share no column with the other rows,
// surely have a perfect matching onto the columns left and every edge lies on
// one: that fails only where some k of them have k columns or fewer between
// them, for a k below their number, and such rows have k columns or fewer
// each. In nearly empty grids most units have no such rows, and are done
// here.
bool looseEnough(
    const std::array<DigitMask, 9> &options, unsigned open, const std::array<int, 9> &rowOfColumn)
{
    unsigned taken = 0;
    for (int column = 0; column < 9; ++column) {
        if (rowOfColumn[column] >= 0)
            taken |= 1u << column;
    }
    // rowsWith[k]: the open rows with exactly k columns.
    std::array<int, 10> rowsWith{};
    for (unsigned rows = open; rows; rows &= rows - 1) {
        const DigitMask row = options[static_cast<std::size_t>(std::countr_zero(rows))];
        if (row & taken)
            return false;
        ++rowsWith[static_cast<std::size_t>(bitCount(row))];
    }
    const int size = std::popcount(open);
    int atMost = 0;
    for (int k = 1; k < size; ++k) {
        atMost += rowsWith[static_cast<std::size_t>(k)];
        if (atMost >= k)
            return false;
    }
    return true;
}

// Narrows options (the columns of a 9 x 9 bipartite graph open to each of its
// rows, as bit sets) to the edges that lie on some perfect matching; false
// when there is none. A perfect matching is built by augmenting paths; an
// edge outside it lies on another one exactly when it closes a cycle that
// alternates between edges outside and inside the matching. A row with one
// column takes it first and lies on no cycle, so the search and the cycles
// are those of the rows with more.
bool keepMatchable(std::array<DigitMask, 9> &options)
{
    std::array<int, 9> rowOfColumn;
    rowOfColumn.fill(-1);
    unsigned open = 0;
    for (int row = 0; row < 9; ++row) {
        if (options[row] == 0)
            return false;
        if (!atMostOne(options[row])) {
            open |= 1u << row;
            continue;
        }
        const int column = std::countr_zero(options[row]);
        if (rowOfColumn[column] >= 0)
            return false;
        rowOfColumn[column] = row;
    }
    if (!open || looseEnough(options, open, rowOfColumn))
        return true;
    // Depth-first search for an augmenting path from row; visited holds the
    // columns already tried on this search.
    const auto augment = [&](auto &self, int row, unsigned &visited) -> bool {
        for (unsigned free = options[row] & ~visited; free; free = options[row] & ~visited) {
            const int column = std::countr_zero(free);
            visited |= 1u << column;
            if (rowOfColumn[column] < 0 || self(self, rowOfColumn[column], visited)) {
                rowOfColumn[column] = row;
                return true;
            }
        }
        return false;
    };
    for (unsigned rows = open; rows; rows &= rows - 1) {
        unsigned visited = 0;
        if (!augment(augment, std::countr_zero(rows), visited))
            return false;
    }
    // reaches[row]: the rows that row reaches by stepping along one of its
    // edges outside the matching to the row matched with that column.
    std::array<unsigned, 9> matchedColumn{};
    for (int column = 0; column < 9; ++column) {
        if (rowOfColumn[column] >= 0)
            matchedColumn[rowOfColumn[column]] = 1u << column;
    }
    std::array<unsigned, 9> reaches{};
    for (unsigned rows = open; rows; rows &= rows - 1) {
        const int row = std::countr_zero(rows);
        for (unsigned others = options[row] & ~matchedColumn[row]; others; others &= others - 1)
            reaches[row] |= 1u << rowOfColumn[std::countr_zero(others)];
    }
    for (unsigned vias = open; vias; vias &= vias - 1) {
        const int via = std::countr_zero(vias);
        for (unsigned rows = open; rows; rows &= rows - 1) {
            const int row = std::countr_zero(rows);
            if (reaches[row] & (1u << via))
                reaches[row] |= reaches[via];
        }
    }
    for (unsigned rows = open; rows; rows &= rows - 1) {
        const int row = std::countr_zero(rows);
        unsigned kept = matchedColumn[row];
        for (unsigned others = options[row] & ~kept; others; others &= others - 1) {
            const int column = std::countr_zero(others);
            if (reaches[rowOfColumn[column]] & (1u << row))
                kept |= 1u << column;
        }
        options[row] = static_cast<DigitMask>(kept);
    }
    return true;
}

bool Board::clearUnmatched(std::uint32_t &changed)
{
    const std::array<DigitMask, 81> cells = candidates();
    std::array<DigitMask, 81> lost{};
    for (const auto &unit : geometry().unitCells) {
        std::array<DigitMask, 9> options{};
        for (int i = 0; i < 9; ++i)
            options[i] = cells[unit[i]];
        if (!keepMatchable(options))
            return false;
        for (int i = 0; i < 9; ++i)
            lost[unit[i]] = static_cast<DigitMask>(lost[unit[i]] | (cells[unit[i]] & ~options[i]));
    }
    for (int digit = 0; digit < 9; ++digit) {
        std::array<DigitMask, 9> columnsOfRow{};
        for (int row = 0; row < 9; ++row)
            columnsOfRow[row]
                = static_cast<DigitMask>(digitCells[wordOf(digit, row / 3)] >> (row % 3 * 9) & RowCells);
        std::array<DigitMask, 9> kept = columnsOfRow;
        if (!keepMatchable(kept))
            return false;
        for (int row = 0; row < 9; ++row) {
            for (unsigned gone = columnsOfRow[row] & ~kept[row]; gone; gone &= gone - 1)
                lost[row * 9 + std::countr_zero(gone)] |= static_cast<DigitMask>(1u << digit);
        }
    }
    changed = 0;
    for (int cell = 0; cell < 81; ++cell) {
        for (unsigned gone = lost[cell]; gone; gone &= gone - 1) {
            const int word = wordOf(std::countr_zero(gone), cell / 27);
            digitCells[word] &= ~(1u << (cell % 27));
            changed |= 1u << word;
        }
    }
    return true;
}

// For each band, the unsolved cells with at least two, three and four
// candidates.
struct CandidateCounts
{
    std::array<std::uint32_t, 3> two{}, three{}, four{};

    explicit CandidateCounts(const Board &board)
    {
        for (int band = 0; band < 3; ++band) {
            std::uint32_t one = 0;
            for (int digit = 0; digit < 9; ++digit) {
                const std::uint32_t cells = board.digitCells[wordOf(digit, band)];
                four[band] |= three[band] & cells;
                three[band] |= two[band] & cells;
                two[band] |= one & cells;
                one |= cells;
            }
        }
    }

    // The unsolved cells of band with two candidates, and with three.
    std::uint32_t pairs(const Board &board, int band) const { return board.unsolved[band] & ~three[band]; }
    std::uint32_t triples(const Board &board, int band) const
    {
        return board.unsolved[band] & three[band] & ~four[band];
    }
};

// The first cell of the first band that has any in cells, as band * 27 + p;
// -1 when there is none.
template <typename CellsOfBand> int firstCell(CellsOfBand cellsOfBand)
{
    for (int band = 0; band < 3; ++band) {
        if (const std::uint32_t cells = cellsOfBand(band))
            return band * 27 + std::countr_zero(cells);
    }
    return -1;
}

// The guess of randomSolution: the last cell with two candidates, else the
// first with three, else the first unsolved cell. Random grids have always
// come from this order, so that a seed gives the grid it gave before.
int lastPairCell(const Board &board)
{
    const CandidateCounts counts(board);
    for (int band = 2; band >= 0; --band) {
        if (const std::uint32_t pairs = counts.pairs(board, band))
            return band * 27 + 31 - std::countl_zero(pairs);
    }
    const int triple = firstCell([&](int band) { return board.unsolved[band] & ~counts.four[band]; });
    return triple >= 0 ? triple : firstCell([&](int band) { return board.unsolved[band]; });
}

// The cell with two candidates whose guess leaves the most to the rules;
// -1 when there is none. Weighed are the unsolved cells that see it, twice
// those that share only its box and once those that share only its row or
// column; the unsolved cells of its own three-cell row and column segments
// count against it. Of the orders tried this takes the fewest guesses on hard
// puzzles, a fifth fewer than the first or last pair cell.
int busiestPairCell(const Board &board, const CandidateCounts &counts)
{
    // The unsolved cells of each column within each band, as two bit planes:
    // bit c of ones[band] and twos[band] count one and two.
    std::array<std::uint32_t, 3> ones{}, twos{};
    for (int band = 0; band < 3; ++band) {
        const std::uint32_t row0 = board.unsolved[band] & RowCells,
                            row1 = board.unsolved[band] >> 9 & RowCells, row2 = board.unsolved[band] >> 18;
        ones[band] = row0 ^ row1 ^ row2;
        twos[band] = (row0 & row1) | (row0 & row2) | (row1 & row2);
    }
    const auto inBandColumn = [&](int band, int column) {
        return static_cast<int>((ones[band] >> column & 1) + 2 * (twos[band] >> column & 1));
    };
    // The weight and the cell as one key, the heaviest cell and of equal
    // weights the first, so that the choice takes no branch that could go
    // either way; a weight lies between -8 and 28.
    int bestKey = -1;
    for (int band = 0; band < 3; ++band) {
        std::uint32_t pairs = counts.pairs(board, band);
        if (!pairs)
            continue;
        // The unsolved cells of each row segment (row * 3 + box), row and box.
        std::array<int, 9> inSegment{};
        std::array<int, 3> inRow{}, inBox{};
        for (int segment = 0; segment < 9; ++segment) {
            inSegment[segment]
                = bitCount(static_cast<std::uint16_t>(board.unsolved[band] >> (segment * 3) & 7));
            inRow[segment / 3] += inSegment[segment];
            inBox[segment % 3] += inSegment[segment];
        }
        for (; pairs; pairs &= pairs - 1) {
            const int p = std::countr_zero(pairs);
            const int row = p / 9, column = p % 9, box = column / 3;
            const int inColumnSegment = inBandColumn(band, column);
            const int inColumn = inBandColumn(0, column) + inBandColumn(1, column) + inBandColumn(2, column);
            // Of the cells that share a unit with the cell: once those in its
            // row or column alone, twice those in its box alone, and against
            // it those of its own two segments. Each segment is part of its
            // row or column and of its box, so it counts 1 + 2 - 4.
            const int weight
                = inRow[row] + inColumn + 2 * inBox[box] - 4 * (inSegment[row * 3 + box] + inColumnSegment);
            bestKey = std::max(bestKey, (weight + 64) * 128 + 127 - (band * 27 + p));
        }
    }
    return bestKey < 0 ? -1 : 127 - bestKey % 128;
}

// A guess: alternatives of which exactly one holds.
struct Guess
{
    std::array<Alternative, 9> alternatives{};
    int size = 0;

    Alternative &add(int digit)
    {
        Alternative &alternative = alternatives[static_cast<std::size_t>(size++)];
        alternative.digit = digit;
        return alternative;
    }
};

// The candidates of cell, in digit order.
Guess guessOnCell(const Board &board, int cell)
{
    Guess guess;
    const int band = cell / 27, p = cell % 27;
    for (int digit = 0; digit < 9; ++digit) {
        if (board.digitCells[wordOf(digit, band)] & (1u << p))
            guess.add(digit).kept[static_cast<std::size_t>(band)] = ~TheTables.bandPeers[p];
    }
    return guess;
}

// The segments of a band (bit row * 3 + box) that hold any of cells.
unsigned segmentsOf(std::uint32_t cells)
{
    return TheTables.rowBoxes[cells & RowCells] | TheTables.rowBoxes[cells >> 9 & RowCells] << 3
        | TheTables.rowBoxes[cells >> 18] << 6;
}

// The first digit of a band with two ways left to lie there, the two as
// alternatives; empty when there is none.
Guess guessOnTwoWays(const Board &board)
{
    Guess guess;
    for (int band = 0; band < 3; ++band) {
        for (int digit = 0; digit < 9; ++digit) {
            const unsigned segments = segmentsOf(board.digitCells[wordOf(digit, band)]);
            for (const std::uint16_t matching : Matchings) {
                if ((segments & matching) == matching)
                    guess.add(digit).kept[static_cast<std::size_t>(band)] = TheTables.segmentCells[matching];
            }
            if (guess.size == 2)
                return guess;
            guess = Guess{};
        }
    }
    return guess;
}

// The guess of the thorough stage: the ways left to one digit in a band or a
// stack. Of the bands and stacks not yet settled, the one with the fewest
// ways over all digits; of its digits, the one with the fewest ways, two or
// more. On nearly empty grids it takes a tenth of the guesses that guesses on
// cells take, and the fewest of the orders tried on hard puzzles too. The
// board is settled and not solved, so that some band or stack has a digit with
// two ways or more (once every digit has one way in every band and stack, each
// cell is known).
Guess guessOnWays(const Board &board)
{
    // ways[group][digit]: the ways of digit in bands 0..2 (groups 0..2) and
    // stacks 0..2 (groups 3..5), as segment sets of Matchings.
    std::array<std::array<std::array<std::uint16_t, 6>, 9>, 6> ways{};
    std::array<std::array<int, 9>, 6> count{};
    for (int digit = 0; digit < 9; ++digit) {
        std::array<std::uint32_t, 3> columns{};
        for (int band = 0; band < 3; ++band) {
            const std::uint32_t cells = board.digitCells[wordOf(digit, band)];
            columns[static_cast<std::size_t>(band)] = columnsOf(cells);
            const unsigned segments = segmentsOf(cells);
            for (const std::uint16_t matching : Matchings) {
                if ((segments & matching) == matching)
                    ways[band][digit][count[band][digit]++] = matching;
            }
        }
        for (int stack = 0; stack < 3; ++stack) {
            const int shift = stack * 3;
            const unsigned present
                = (columns[0] >> shift & 7) | (columns[1] >> shift & 7) << 3 | (columns[2] >> shift & 7) << 6;
            for (const std::uint16_t matching : Matchings) {
                if ((present & matching) == matching)
                    ways[3 + stack][digit][count[3 + stack][digit]++] = matching;
            }
        }
    }
    int group = 0, fewest = 1000;
    for (int candidate = 0; candidate < 6; ++candidate) {
        int total = 0;
        for (const int n : count[candidate])
            total += n;
        if (total > 9 && total < fewest) {
            fewest = total;
            group = candidate;
        }
    }
    int digit = 0;
    for (int candidate = 0; candidate < 9; ++candidate) {
        const int n = count[group][candidate];
        if (n > 1 && (count[group][digit] < 2 || n < count[group][digit]))
            digit = candidate;
    }
    Guess guess;
    for (int i = 0; i < count[group][digit]; ++i) {
        const unsigned matching = ways[group][digit][i];
        Alternative &alternative = guess.add(digit);
        if (group < 3) {
            alternative.kept[static_cast<std::size_t>(group)] = TheTables.segmentCells[matching];
            continue;
        }
        // In each band the digit keeps, of the stack's three columns, the one
        // the matching gives it.
        const int shift = (group - 3) * 3;
        for (int band = 0; band < 3; ++band) {
            const std::uint32_t column = matching >> (band * 3) & 7;
            alternative.kept[static_cast<std::size_t>(band)] = ~inAllRows((7u ^ column) << shift);
        }
    }
    return guess;
}

enum class Stage : std::uint8_t { Quick, Thorough };

// Where the quick stage guesses: on a cell with two candidates
// (busiestPairCell), else on a cell with three, else on a digit with two ways
// left in a band, else on any cell. Hard puzzles nearly always have pairs.
// Nearly empty grids have neither pairs nor triples for many guesses, and a
// guess on a cell of six candidates there can lead into a filling without a
// solution that the quick rules see only deep down, while the two ways of a
// digit split the grid in halves that the rules settle far.
Guess quickGuess(const Board &board)
{
    const CandidateCounts counts(board);
    if (const int pair = busiestPairCell(board, counts); pair >= 0)
        return guessOnCell(board, pair);
    if (const int triple = firstCell([&](int band) { return counts.triples(board, band); }); triple >= 0)
        return guessOnCell(board, triple);
    if (Guess twoWays = guessOnTwoWays(board); twoWays.size > 0)
        return twoWays;
    return guessOnCell(board, firstCell([&](int band) { return board.unsolved[band]; }));
}

class Search
{
public:
    Search(Stage stage, int limit, Puzzle *solution, RandomSource *random, const std::stop_token &stop)
        : m_stage(stage), m_limit(limit), m_solution(solution), m_random(random), m_stop(stop)
    { }

    int count() const { return m_count; }
    // True when the search ended before its answer: stopped, or the quick
    // stage out of guesses.
    bool cut() const { return m_cut; }

    void run(Board &board, std::uint32_t changed)
    {
        if (!(m_stage == Stage::Quick ? board.settle(changed) : board.settleThoroughly(changed)))
            return;
        if (board.solved()) {
            if (++m_count == 1 && m_solution)
                board.store(*m_solution);
            return;
        }
        Guess guess = m_stage == Stage::Thorough ? guessOnWays(board)
            : m_random                           ? guessOnCell(board, lastPairCell(board))
                                                 : quickGuess(board);
        if (m_random) {
            for (int i = guess.size - 1; i > 0; --i)
                std::swap(guess.alternatives[i],
                    guess.alternatives[m_random->below(static_cast<std::uint32_t>(i + 1))]);
        }
        // The last alternative needs no copy: nothing tries this board again.
        for (int i = 0; i < guess.size && m_count < m_limit && !m_cut; ++i) {
            if ((m_stage == Stage::Quick && ++m_guesses > QuickGuessLimit) || m_stop.stop_requested()) {
                m_cut = true;
                return;
            }
            if (i + 1 == guess.size) {
                run(board, board.narrow(guess.alternatives[i]));
            } else {
                Board copy = board;
                run(copy, copy.narrow(guess.alternatives[i]));
            }
        }
    }

private:
    Stage m_stage;
    int m_limit;
    int m_count = 0;
    int m_guesses = 0;
    bool m_cut = false;
    Puzzle *m_solution;
    RandomSource *m_random;
    const std::stop_token &m_stop;
};

// The rows, columns and boxes (bits 0..8) that hold each digit as a given.
struct GivenUnits
{
    std::array<std::uint16_t, 9> rows{}, columns{}, boxes{};

    // Notes every given; false when one is above 9 or takes a unit that
    // holds its digit already.
    bool note(const Puzzle &puzzle)
    {
        for (int cell = 0; cell < 81; ++cell) {
            const int value = puzzle[cell];
            if (value == 0)
                continue;
            if (value > 9)
                return false;
            const int digit = value - 1;
            const unsigned row = 1u << rowOf(cell), column = 1u << columnOf(cell),
                           box = 1u << boxIndexOf(cell);
            if ((rows[digit] & row) | (columns[digit] & column) | (boxes[digit] & box))
                return false;
            rows[digit] = static_cast<std::uint16_t>(rows[digit] | row);
            columns[digit] = static_cast<std::uint16_t>(columns[digit] | column);
            boxes[digit] = static_cast<std::uint16_t>(boxes[digit] | box);
        }
        return true;
    }
};

// The cells of the rows (bits 0..2) or of the boxes of a band.
constexpr std::array<std::uint32_t, 8> RowsCells = {0, RowCells, RowCells << 9, RowCells * 0x201,
    RowCells << 18, RowCells * 0x40001, RowCells * 0x40200, BandCells};
constexpr std::array<std::uint32_t, 8> BoxesCells = {0, inAllRows(7), inAllRows(070), inAllRows(077),
    inAllRows(0700), inAllRows(0707), inAllRows(0770), BandCells};

// The board of givens that agree (see GivenUnits), not yet settled: each
// digit is kept out of the rows, columns and boxes of its givens and out of
// the other givens' cells.
Board startBoard(const Puzzle &puzzle, const GivenUnits &givens)
{
    Board board;
    std::array<std::uint32_t, 27> given{};
    for (int cell = 0; cell < 81; ++cell) {
        if (puzzle[cell] != 0)
            given[wordOf(puzzle[cell] - 1, cell / 27)] |= 1u << (cell % 27);
    }
    for (int band = 0; band < 3; ++band) {
        std::uint32_t filled = 0;
        for (int digit = 0; digit < 9; ++digit)
            filled |= given[wordOf(digit, band)];
        board.unsolved[band] = BandCells & ~filled;
        for (int digit = 0; digit < 9; ++digit) {
            const std::uint32_t seen = RowsCells[givens.rows[digit] >> (band * 3) & 7]
                | BoxesCells[givens.boxes[digit] >> (band * 3) & 7] | inAllRows(givens.columns[digit]);
            board.digitCells[wordOf(digit, band)]
                = (board.unsolved[band] & ~seen) | given[wordOf(digit, band)];
        }
    }
    return board;
}

std::optional<int> run(const Puzzle &puzzle, int limit, Puzzle *solution, RandomSource *random,
    const std::stop_token &stop, Stage first = Stage::Quick)
{
    GivenUnits givens;
    if (limit < 1 || !givens.note(puzzle))
        return 0;
    for (const Stage stage : {Stage::Quick, Stage::Thorough}) {
        if (stage < first)
            continue;
        Board board = startBoard(puzzle, givens);
        Search search(stage, limit, solution, random, stop);
        search.run(board, (1u << 27) - 1);
        if (!search.cut())
            return search.count();
        if (stop.stop_requested())
            return std::nullopt;
    }
    return std::nullopt;
}

Uniqueness uniquenessOf(int count)
{
    switch (count) {
    case 0:
        return Uniqueness::None;
    case 1:
        return Uniqueness::Unique;
    default:
        return Uniqueness::Multiple;
    }
}

} // namespace

bool givensAgree(const Puzzle &puzzle)
{
    return GivenUnits().note(puzzle);
}

int countSolutions(const Puzzle &puzzle, int limit, Puzzle *solution)
{
    return *run(puzzle, limit, solution, nullptr, std::stop_token{});
}

std::optional<int> countSolutions(const Puzzle &puzzle, int limit, Puzzle *solution, std::stop_token stop)
{
    return run(puzzle, limit, solution, nullptr, stop);
}

int countSolutionsThoroughly(const Puzzle &puzzle, int limit, Puzzle *solution)
{
    return *run(puzzle, limit, solution, nullptr, std::stop_token{}, Stage::Thorough);
}

Uniqueness checkUniqueness(const Puzzle &puzzle, Puzzle *solution)
{
    return uniquenessOf(countSolutions(puzzle, 2, solution));
}

std::optional<Uniqueness> checkUniqueness(const Puzzle &puzzle, Puzzle *solution, std::stop_token stop)
{
    const std::optional<int> count = countSolutions(puzzle, 2, solution, std::move(stop));
    if (!count)
        return std::nullopt;
    return uniquenessOf(*count);
}

bool randomSolution(const Puzzle &puzzle, RandomSource &random, Puzzle &solution)
{
    return run(puzzle, 1, &solution, &random, std::stop_token{}) == 1;
}
