#pragma once

#include "analysis/LogicalSolver.h"
#include "analysis/SolutionCounter.h"
#include "puzzle/Puzzle.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Making new puzzles: each has exactly one solution and is minimal (no given,
// or with a symmetry no orbit of givens, can be taken away without losing
// that), and each is made from a seed alone, so the same seed gives the
// same puzzle on every machine.

// The symmetry of the givens: none, a half turn, a quarter turn, a mirror
// between the left and right halves, or a mirror on the main diagonal
// (top-left to bottom-right).
enum class Symmetry : std::uint8_t { None, Rotate180, Rotate90, Mirror, Diagonal };

// "none", "rotate180", "rotate90", "mirror", "diagonal", and back.
const char *symmetryName(Symmetry symmetry);
std::optional<Symmetry> symmetryNamed(std::string_view name);

// The cell that the symmetry maps cell to; applied repeatedly, it walks the
// cell's orbit (of one, two or four cells).
int symmetricCell(Symmetry symmetry, int cell);

// Random numbers fixed by their seed on every platform (SplitMix64).
class SeededRandom final : public RandomSource
{
public:
    explicit SeededRandom(std::uint64_t seed) : m_state(seed) { }
    std::uint64_t next();
    std::uint32_t below(std::uint32_t bound) override;

private:
    std::uint64_t m_state;
};

// A unique, minimal puzzle with the symmetry, made from seed: a random
// complete grid, from which the orbits of cells are taken away in random
// order, each only if the puzzle stays unique.
Puzzle makePuzzle(std::uint64_t seed, Symmetry symmetry);

// Ratings from minTenths to maxTenths, both included.
struct RatingRange
{
    int minTenths = 0;
    int maxTenths = 0;
};

// The ratings of the puzzles whose hardest step is of technique: from the
// technique's rating (that of its loops, when lower) to the top of its
// level, since what a chain's length or a pattern's size adds to a step
// never takes it into the next level; extreme has no top.
RatingRange ratingRangeOf(Technique technique);

// What to make: count puzzles of the level, or rated in the range (and
// finished by logic), or whose hardest step is of the technique (and
// finished by logic), or of any rating when none is given. attempt k
// (from 0) makes its puzzle from a seed mixed from seed and k, and the
// puzzles kept are those of the first attempts that fit, so the result does
// not depend on jobs.
struct GeneratorRequest
{
    int count = 1;
    std::optional<Level> level;
    std::optional<RatingRange> range;
    // The technique of the hardest step (Rating::hardest).
    std::optional<Technique> technique;
    Symmetry symmetry = Symmetry::Rotate180;
    std::uint64_t seed = 0;
    int jobs = 1;
    // Gives up after this many attempts; when not given, after
    // attemptBudget(count).
    std::optional<std::uint64_t> maxAttempts;
    // When given, generate gives up once it reads true: no attempt starts
    // after that, and the puzzles of the attempts under way are dropped.
    const std::atomic<bool> *cancel = nullptr;
};

struct GeneratedPuzzle
{
    Puzzle puzzle{};
    Rating rating;
    std::uint64_t attempt = 0;
};

// The attempts a request of count puzzles makes at most unless it says
// otherwise: 10,000 and 2,000 per puzzle. The rarest level (extreme) fits
// about one attempt in a few hundred; an easy one about every attempt.
std::uint64_t attemptBudget(int count);

// The attempts the request makes at most.
std::uint64_t attemptLimit(const GeneratorRequest &request);

// "Hard 3.4 · 12" (UTF-8): the level and rating of a made puzzle and its
// number among those made together; the title of generated puzzle files.
std::string generatedPuzzleTitle(const Rating &rating, int number);

// The rating decides whether a puzzle fits the request.
bool fits(const GeneratorRequest &request, const Rating &rating);

// Makes the puzzles of request on request.jobs threads and hands each that
// fits to found, in attempt order, on the calling thread, until found returns
// false; progress, when given, hears the attempts made and puzzles found so
// far after each attempt. Returns the number handed to found, which is below
// request.count only when the attempts ran out, found asked to stop or
// request.cancel was set.
int generate(const GeneratorRequest &request, const std::function<bool(const GeneratedPuzzle &)> &found,
    const std::function<void(std::uint64_t attempts, int found)> &progress = {});
