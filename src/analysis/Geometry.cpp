/*
 * Works out at compile time which cells each unit holds and which cells see each other, then hands
 * out the one constant table by reference.
 */
#include "analysis/Geometry.h"

namespace {

constexpr Geometry buildGeometry()
{
    Geometry g;
    for (int i = 0; i < 9; ++i) {
        for (int j = 0; j < 9; ++j) {
            g.unitCells[i][j] = static_cast<std::uint8_t>(i * 9 + j);
            g.unitCells[9 + i][j] = static_cast<std::uint8_t>(j * 9 + i);
            const int box = i;
            // Box 5 with j = 7 gives 27 + 6 + 18 + 1 = 52, row 5, column 7.
            const int cell = (box / 3) * 27 + (box % 3) * 3 + (j / 3) * 9 + j % 3;
            g.unitCells[18 + box][j] = static_cast<std::uint8_t>(cell);
        }
    }
    for (int cell = 0; cell < 81; ++cell) {
        // Ends at 20 for each cell (8 in the row, 8 in the column, 4 more in the box), exactly
        // filling its array.
        int n = 0;
        for (int other = 0; other < 81; ++other) {
            if (seesEachOther(cell, other))
                g.peers[cell][n++] = static_cast<std::uint8_t>(other);
        }
    }
    return g;
}

constexpr Geometry TheGeometry = buildGeometry();

} // namespace

const Geometry &geometry()
{
    return TheGeometry;
}
