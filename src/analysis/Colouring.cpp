#include "analysis/Colouring.h"

#include "analysis/CellSet.h"
#include "analysis/KnownEmpty.h"
#include "analysis/LinkGraph.h"
#include "analysis/Technique.h"

#include <array>
#include <bit>
#include <climits>

namespace {

// The conjugate pairs of one digit and the distances between the cells they
// join.
class DigitColouring
{
public:
    DigitColouring(const CandidateGrid &grid, int digit)
        : m_grid(grid), m_digit(digit), m_rating(techniqueRating(Technique::SimpleColouring))
    {
        for (int unit = 0; unit < 27; ++unit) {
            const std::uint16_t places = grid.positions(unit, digit);
            if (bitCount(places) != 2)
                continue;
            const auto [a, b] = twoPlaces(unit, places);
            link(a, b);
        }
    }

    // The best colouring step of this digit, if it rates below limit; none
    // tells whether the digit has no step at all.
    std::optional<Step> best(int limit, bool &none)
    {
        std::array<bool, 81> done{};
        std::optional<Step> result;
        none = true;
        for (CellSet rest = m_linked; !rest.empty();) {
            const int cell = rest.takeFirst();
            if (done[cell])
                continue;
            if (!collect(cell, done))
                continue;
            measure();
            std::array<std::optional<Step>, 2> steps{wrap(), trap()};
            for (std::optional<Step> &step : steps) {
                if (!step)
                    continue;
                none = false;
                if (step->rating < limit) {
                    limit = step->rating;
                    result = std::move(step);
                }
            }
        }
        return result;
    }

private:
    void link(int a, int b)
    {
        for (int i = 0; i < m_linkCount[a]; ++i) {
            if (m_links[a][i] == b)
                return;
        }
        m_links[a][m_linkCount[a]++] = static_cast<std::uint8_t>(b);
        m_links[b][m_linkCount[b]++] = static_cast<std::uint8_t>(a);
        m_linked.insert(a);
        m_linked.insert(b);
    }

    // The cells of the cluster of start, in m_cluster; false when the cluster
    // can neither wrap nor trap. Where its links alternate two colours, two
    // cells are an even number of links apart exactly when they have the
    // same colour: a wrap needs two cells of one colour that see each other,
    // a trap a cell outside that sees both colours.
    bool collect(int start, std::array<bool, 81> &done)
    {
        std::array<std::uint8_t, 81> colour;
        std::array<CellSet, 2> coloured{};
        bool alternates = true;
        m_clusterSize = 0;
        m_cluster[m_clusterSize++] = static_cast<std::uint8_t>(start);
        done[start] = true;
        colour[start] = 0;
        coloured[0].insert(start);
        for (int i = 0; i < m_clusterSize; ++i) {
            const int cell = m_cluster[i];
            for (int j = 0; j < m_linkCount[cell]; ++j) {
                const int next = m_links[cell][j];
                if (!done[next]) {
                    done[next] = true;
                    colour[next] = static_cast<std::uint8_t>(1 - colour[cell]);
                    coloured[colour[next]].insert(next);
                    m_cluster[m_clusterSize++] = static_cast<std::uint8_t>(next);
                } else if (colour[next] == colour[cell]) {
                    alternates = false;
                }
            }
        }
        if (!alternates)
            return true;
        std::array<CellSet, 2> seen{};
        for (int c = 0; c < 2; ++c)
            coloured[c].forEach([&](int cell) { seen[c] = seen[c] | PeerSets[cell]; });
        const CellSet outside = m_grid.cellsWith(m_digit) - (coloured[0] | coloured[1]);
        return !(seen[0] & coloured[0]).empty() || !(seen[1] & coloured[1]).empty()
            || !(outside & seen[0] & seen[1]).empty();
    }

    // Links between every two cells of the cluster, by a search from each.
    void measure()
    {
        for (int i = 0; i < m_clusterSize; ++i) {
            auto &distance = m_distance[i];
            distance.fill(-1);
            std::array<std::uint8_t, 81> queue;
            int head = 0;
            int tail = 0;
            queue[tail++] = m_cluster[i];
            distance[m_cluster[i]] = 0;
            while (head < tail) {
                const int cell = queue[head++];
                for (int j = 0; j < m_linkCount[cell]; ++j) {
                    const int next = m_links[cell][j];
                    if (distance[next] < 0) {
                        distance[next] = static_cast<std::int8_t>(distance[cell] + 1);
                        queue[tail++] = static_cast<std::uint8_t>(next);
                    }
                }
            }
        }
    }

    int colourOf(int cell) const { return m_distance[0][cell] % 2; }

    Step pattern(int rating) const
    {
        Step step;
        step.technique = Technique::SimpleColouring;
        step.rating = rating;
        step.digits = maskOf(m_digit);
        for (int i = 0; i < m_clusterSize; ++i)
            step.cells.push_back(m_cluster[i]);
        return step;
    }

    // Two cells of one colour that see each other: that colour is false.
    std::optional<Step> wrap() const
    {
        int shortest = INT_MAX;
        int colour = -1;
        for (int i = 0; i < m_clusterSize; ++i) {
            for (int j = i + 1; j < m_clusterSize; ++j) {
                const int a = m_cluster[i];
                const int b = m_cluster[j];
                const int links = m_distance[i][b];
                if (links % 2 == 0 && seesEachOther(a, b) && links < shortest) {
                    shortest = links;
                    colour = colourOf(a);
                }
            }
        }
        if (colour < 0)
            return std::nullopt;
        Step step = pattern(m_rating + chainLengthTenths(shortest));
        for (int i = 0; i < m_clusterSize; ++i) {
            if (colourOf(m_cluster[i]) == colour)
                step.eliminations.push_back({m_cluster[i], static_cast<std::uint8_t>(m_digit)});
        }
        return step;
    }

    // Cells outside the cluster that see both colours; each by its shortest
    // chain, and the step takes those whose chain rates as the best.
    std::optional<Step> trap() const
    {
        std::array<int, 81> chainLength;
        int shortest = INT_MAX;
        for (int cell = 0; cell < 81; ++cell) {
            chainLength[cell] = INT_MAX;
            if (!m_grid.has(cell, m_digit) || m_distance[0][cell] >= 0)
                continue;
            std::array<int, 81> seen;
            int seenCount = 0;
            for (int i = 0; i < m_clusterSize; ++i) {
                if (seesEachOther(cell, m_cluster[i]))
                    seen[seenCount++] = i;
            }
            for (int a = 0; a < seenCount; ++a) {
                for (int b = a + 1; b < seenCount; ++b) {
                    const int links = m_distance[seen[a]][m_cluster[seen[b]]];
                    if (links % 2 == 1)
                        chainLength[cell] = std::min(chainLength[cell], links + 1);
                }
            }
            shortest = std::min(shortest, chainLength[cell]);
        }
        if (shortest == INT_MAX)
            return std::nullopt;
        const int rating = m_rating + chainLengthTenths(shortest);
        Step step = pattern(rating);
        for (int cell = 0; cell < 81; ++cell) {
            if (chainLength[cell] != INT_MAX && m_rating + chainLengthTenths(chainLength[cell]) == rating)
                step.eliminations.push_back(
                    {static_cast<std::uint8_t>(cell), static_cast<std::uint8_t>(m_digit)});
        }
        return step;
    }

    const CandidateGrid &m_grid;
    int m_digit;
    int m_rating;
    // A cell is in three units, so it has at most three conjugates.
    std::array<std::array<std::uint8_t, 3>, 81> m_links;
    std::array<std::uint8_t, 81> m_linkCount{};
    // The cells with a conjugate.
    CellSet m_linked;
    std::array<std::uint8_t, 81> m_cluster;
    int m_clusterSize = 0;
    // m_distance[i][cell]: links from the i-th cell of the cluster, -1 outside;
    // filled for the cluster's cells only.
    std::array<std::array<std::int8_t, 81>, 81> m_distance;
};

} // namespace

std::optional<Step> findSimpleColouring(const CandidateGrid &grid, SearchContext &context)
{
    DigitsKnownEmpty &known = context.cache<DigitsKnownEmpty>(Technique::SimpleColouring);
    std::optional<Step> best;
    for (int digit = 1; digit <= 9; ++digit) {
        if (known.holdsNothing(grid, digit))
            continue;
        bool none = false;
        if (auto step = DigitColouring(grid, digit).best(best ? best->rating : INT_MAX, none))
            best = std::move(step);
        if (none)
            known.rememberEmpty(grid, digit);
    }
    return best;
}
