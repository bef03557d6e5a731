#include "analysis/SolutionCounter.h"

#include "analysis/Geometry.h"

#include <array>
#include <bit>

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
// same matching runs on the stacks (bands against columns), naked singles are
// placed, and the search guesses on a cell with the fewest candidates.

namespace {

constexpr std::uint32_t BandCells = 0x7FFFFFF;
constexpr std::uint32_t RowCells = 0x1FF;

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
    constexpr int Permutations[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (int present = 0; present < 512; ++present) {
        for (const auto &boxOfRow : Permutations) {
            int matching = 0;
            for (int row = 0; row < 3; ++row)
                matching |= 1 << (row * 3 + boxOfRow[row]);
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

struct Board
{
    std::array<std::uint32_t, 27> digitCells; // [wordOf(digit, band)], digit 0..8
    std::array<std::uint32_t, 3> unsolved; // the cells of each band without a digit

    bool solved() const { return (unsolved[0] | unsolved[1] | unsolved[2]) == 0; }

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

    // Applies the rules until none changes anything; false on a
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

    // The cell to guess on, as band * 27 + p: one with two candidates if
    // there is one, else with three, else any unsolved cell.
    int guessCell() const
    {
        std::array<std::uint32_t, 3> two{}, three{}, four{};
        for (int band = 0; band < 3; ++band) {
            std::uint32_t one = 0;
            for (int digit = 0; digit < 9; ++digit) {
                const std::uint32_t cells = digitCells[wordOf(digit, band)];
                four[band] |= three[band] & cells;
                three[band] |= two[band] & cells;
                two[band] |= one & cells;
                one |= cells;
            }
        }
        // Searched from the bottom, which takes a few percent fewer guesses
        // on hard puzzles than from the top; any order is correct.
        for (int band = 2; band >= 0; --band) {
            if (const std::uint32_t pairs = unsolved[band] & ~three[band])
                return band * 27 + 31 - std::countl_zero(pairs);
        }
        for (int band = 0; band < 3; ++band) {
            if (const std::uint32_t triples = unsolved[band] & ~four[band])
                return band * 27 + std::countr_zero(triples);
        }
        for (int band = 0; band < 3; ++band) {
            if (unsolved[band])
                return band * 27 + std::countr_zero(unsolved[band]);
        }
        return -1;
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
        const std::uint32_t cells = before & TheTables.segmentCells[kept];
        digitCells[word] = cells;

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
        for (int otherBand = 0; otherBand < 3; ++otherBand) {
            const int otherWord = wordOf(digit, otherBand);
            if (otherBand != band && (digitCells[otherWord] & column)) {
                digitCells[otherWord] &= ~column;
                changed |= 1u << otherWord;
            }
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
                // An earlier single of this pass may have taken the last
                // candidate of this one.
                int digit = 0;
                while (digit < 9 && !(digitCells[wordOf(digit, band)] & (1u << p)))
                    ++digit;
                if (digit == 9)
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
};

class Search
{
public:
    Search(int limit, Puzzle *solution, RandomSource *random)
        : m_limit(limit), m_solution(solution), m_random(random)
    { }

    int count() const { return m_count; }

    void run(Board &board, std::uint32_t changed)
    {
        if (!board.settle(changed))
            return;
        if (board.solved()) {
            if (++m_count == 1 && m_solution)
                board.store(*m_solution);
            return;
        }
        const int cell = board.guessCell();
        const int band = cell / 27, p = cell % 27;
        std::array<int, 9> digits{};
        int candidates = 0;
        for (int digit = 0; digit < 9; ++digit) {
            if (board.digitCells[wordOf(digit, band)] & (1u << p))
                digits[candidates++] = digit;
        }
        if (m_random) {
            for (int i = candidates - 1; i > 0; --i)
                std::swap(digits[i], digits[m_random->below(static_cast<std::uint32_t>(i + 1))]);
        }
        // The last candidate needs no copy: nothing tries this board again.
        for (int i = 0; i < candidates && m_count < m_limit; ++i) {
            if (i + 1 == candidates) {
                run(board, 1u << board.place(digits[i], band, p));
            } else {
                Board guess = board;
                run(guess, 1u << guess.place(digits[i], band, p));
            }
        }
    }

private:
    int m_limit;
    int m_count = 0;
    Puzzle *m_solution;
    RandomSource *m_random;
};

// The board of the givens, not yet settled.
Board startBoard(const Puzzle &puzzle)
{
    Board board;
    board.digitCells.fill(BandCells);
    board.unsolved.fill(BandCells);
    for (int cell = 0; cell < 81; ++cell) {
        if (puzzle[cell] != 0)
            board.place(puzzle[cell] - 1, cell / 27, cell % 27);
    }
    return board;
}

int run(const Puzzle &puzzle, int limit, Puzzle *solution, RandomSource *random)
{
    if (limit < 1 || !givensAgree(puzzle))
        return 0;
    Board board = startBoard(puzzle);
    Search search(limit, solution, random);
    search.run(board, (1u << 27) - 1);
    return search.count();
}

} // namespace

bool givensAgree(const Puzzle &puzzle)
{
    std::array<DigitMask, 27> seen{};
    for (int cell = 0; cell < 81; ++cell) {
        const int value = puzzle[cell];
        if (value == 0)
            continue;
        if (value > 9)
            return false;
        const DigitMask bit = maskOf(value);
        for (const int unit : {rowUnit(cell), columnUnit(cell), boxUnit(cell)}) {
            if (seen[unit] & bit)
                return false;
            seen[unit] = static_cast<DigitMask>(seen[unit] | bit);
        }
    }
    return true;
}

int countSolutions(const Puzzle &puzzle, int limit, Puzzle *solution)
{
    return run(puzzle, limit, solution, nullptr);
}

Uniqueness checkUniqueness(const Puzzle &puzzle, Puzzle *solution)
{
    switch (countSolutions(puzzle, 2, solution)) {
    case 0:
        return Uniqueness::None;
    case 1:
        return Uniqueness::Unique;
    default:
        return Uniqueness::Multiple;
    }
}

bool randomSolution(const Puzzle &puzzle, RandomSource &random, Puzzle &solution)
{
    return run(puzzle, 1, &solution, &random) == 1;
}
