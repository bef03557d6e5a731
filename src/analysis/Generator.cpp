#include "analysis/Generator.h"

#include "analysis/StepText.h"
#include "analysis/Technique.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// The cells of each orbit of the symmetry, the orbits by their first cell.
std::vector<std::vector<std::uint8_t>> orbitsOf(Symmetry symmetry)
{
    std::vector<std::vector<std::uint8_t>> orbits;
    std::array<bool, 81> seen{};
    for (int cell = 0; cell < 81; ++cell) {
        if (seen[cell])
            continue;
        std::vector<std::uint8_t> orbit;
        for (int member = cell; !seen[member]; member = symmetricCell(symmetry, member)) {
            seen[member] = true;
            orbit.push_back(static_cast<std::uint8_t>(member));
        }
        orbits.push_back(std::move(orbit));
    }
    return orbits;
}

std::uint64_t attemptSeed(std::uint64_t seed, std::uint64_t attempt)
{
    SeededRandom mixer(seed ^ (attempt * 0xD1B54A32D192ED03u));
    return mixer.next();
}

// The highest rating of level; the largest int for extreme, which has no top.
int topOf(Level level)
{
    if (level == Level::Extreme)
        return std::numeric_limits<int>::max();
    int tenths = 0;
    while (levelOfRating(tenths + 1) <= level)
        ++tenths;
    return tenths;
}

// The highest rating that fits the request; the largest int when all do.
int ceilingOf(const GeneratorRequest &request)
{
    if (request.level)
        return topOf(*request.level);
    if (request.range)
        return request.range->maxTenths;
    if (request.technique)
        return ratingRangeOf(*request.technique).maxTenths;
    return std::numeric_limits<int>::max();
}

std::optional<GeneratedPuzzle> attempt(const GeneratorRequest &request, std::uint64_t attempt)
{
    GeneratedPuzzle made;
    made.puzzle = makePuzzle(attemptSeed(request.seed, attempt), request.symmetry);
    // Rating stops early at a step too hard to fit: most of the time of
    // rating goes into the chains of the hardest puzzles.
    const std::optional<Rating> rating = ratePuzzleUpTo(made.puzzle, ceilingOf(request));
    if (!rating)
        return std::nullopt;
    made.rating = *rating;
    made.attempt = attempt;
    if (!fits(request, made.rating))
        return std::nullopt;
    return made;
}

bool cancelled(const GeneratorRequest &request)
{
    return request.cancel && request.cancel->load(std::memory_order_relaxed);
}

// The outcomes of attempts first .. first + outcomes.size() - 1, worked out
// on up to jobs threads. What an attempt throws (std::bad_alloc), and the
// std::system_error of a thread that cannot be started, stop every thread
// and are thrown here once they have all ended.
void attemptBatch(const GeneratorRequest &request, std::uint64_t first,
    std::vector<std::optional<GeneratedPuzzle>> &outcomes)
{
    std::atomic<std::size_t> next{0};
    std::mutex failureMutex;
    std::exception_ptr failure;
    const auto fail = [&] {
        next.store(outcomes.size());
        const std::lock_guard lock(failureMutex);
        if (!failure)
            failure = std::current_exception();
    };
    const auto work = [&] {
        try {
            for (std::size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < outcomes.size();) {
                if (cancelled(request))
                    return;
                outcomes[i] = attempt(request, first + i);
            }
        } catch (...) {
            fail();
        }
    };
    {
        const std::size_t threadCount
            = std::min<std::size_t>(static_cast<std::size_t>(std::max(request.jobs, 1)), outcomes.size());
        std::vector<std::jthread> threads;
        try {
            for (std::size_t i = 1; i < threadCount; ++i)
                threads.emplace_back(work);
        } catch (...) {
            fail();
        }
        work();
    } // joins
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace

const char *symmetryName(Symmetry symmetry)
{
    switch (symmetry) {
    case Symmetry::None:
        return "none";
    case Symmetry::Rotate180:
        return "rotate180";
    case Symmetry::Rotate90:
        return "rotate90";
    case Symmetry::Mirror:
        return "mirror";
    case Symmetry::Diagonal:
        return "diagonal";
    }
    return "none";
}

std::optional<Symmetry> symmetryNamed(std::string_view name)
{
    for (const Symmetry symmetry :
        {Symmetry::None, Symmetry::Rotate180, Symmetry::Rotate90, Symmetry::Mirror, Symmetry::Diagonal}) {
        if (name == symmetryName(symmetry))
            return symmetry;
    }
    return std::nullopt;
}

int symmetricCell(Symmetry symmetry, int cell)
{
    const int row = rowOf(cell), column = columnOf(cell);
    switch (symmetry) {
    case Symmetry::None:
        return cell;
    case Symmetry::Rotate180:
        return 80 - cell;
    case Symmetry::Rotate90:
        return column * 9 + (8 - row);
    case Symmetry::Mirror:
        return row * 9 + (8 - column);
    case Symmetry::Diagonal:
        return column * 9 + row;
    }
    return cell;
}

std::uint64_t SeededRandom::next()
{
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

std::uint32_t SeededRandom::below(std::uint32_t bound)
{
    // The high half of a 32 x 32-bit product: a bias of at most bound / 2^32.
    return static_cast<std::uint32_t>(((next() >> 32) * bound) >> 32);
}

Puzzle makePuzzle(std::uint64_t seed, Symmetry symmetry)
{
    SeededRandom random(seed);
    Puzzle puzzle{};
    randomSolution(Puzzle{}, random, puzzle);

    std::vector<std::vector<std::uint8_t>> orbits = orbitsOf(symmetry);
    for (std::size_t i = orbits.size() - 1; i > 0; --i)
        std::swap(orbits[i], orbits[random.below(static_cast<std::uint32_t>(i + 1))]);
    // One pass is enough: an orbit that cannot go now cannot go later either,
    // because taking more givens away only adds solutions.
    for (const std::vector<std::uint8_t> &orbit : orbits) {
        Puzzle without = puzzle;
        for (const std::uint8_t cell : orbit)
            without[cell] = 0;
        if (countSolutions(without, 2) == 1)
            puzzle = without;
    }
    return puzzle;
}

RatingRange ratingRangeOf(Technique technique)
{
    const int lowest = loopRating(technique) > 0 ? std::min(techniqueRating(technique), loopRating(technique))
                                                 : techniqueRating(technique);
    return {lowest, topOf(levelOfRating(lowest))};
}

bool fits(const GeneratorRequest &request, const Rating &rating)
{
    if (request.level)
        return rating.level == *request.level;
    if (request.range) {
        return !rating.needsTrialAndError && rating.tenths >= request.range->minTenths
            && rating.tenths <= request.range->maxTenths;
    }
    if (request.technique)
        return !rating.needsTrialAndError && rating.stepCount > 0 && rating.hardest == *request.technique;
    return true;
}

std::uint64_t attemptBudget(int count)
{
    constexpr std::uint64_t BaseAttempts = 10000;
    constexpr std::uint64_t AttemptsPerPuzzle = 2000;
    return BaseAttempts + AttemptsPerPuzzle * static_cast<std::uint64_t>(std::max(count, 0));
}

std::uint64_t attemptLimit(const GeneratorRequest &request)
{
    return request.maxAttempts.value_or(attemptBudget(request.count));
}

std::string generatedPuzzleTitle(const Rating &rating, int number)
{
    std::string level = levelName(rating.level);
    level[0] = static_cast<char>(level[0] - 'a' + 'A');
    return level + ' ' + ratingText(rating.tenths) + " \u00b7 " + std::to_string(number);
}

int generate(const GeneratorRequest &request, const std::function<bool(const GeneratedPuzzle &)> &found,
    const std::function<void(std::uint64_t attempts, int found)> &progress)
{
    // Attempts run in batches, and their puzzles are handed over in attempt
    // order after each batch. The batches grow from a few attempts per thread,
    // so that a few puzzles cost few attempts, to many, so that threads seldom
    // wait for the last attempt of a batch.
    // The first batch is no larger than the puzzles asked for, since an
    // attempt often makes a puzzle that fits.
    const std::uint64_t jobs = static_cast<std::uint64_t>(std::max(request.jobs, 1));
    std::uint64_t batchSize
        = std::clamp<std::uint64_t>(static_cast<std::uint64_t>(request.count), 1, 4 * jobs);
    const std::uint64_t maxAttempts = attemptLimit(request);
    std::vector<std::optional<GeneratedPuzzle>> outcomes;
    int count = 0;
    for (std::uint64_t first = 0; first < maxAttempts && count < request.count;
         first += batchSize, batchSize = std::min(2 * batchSize, 256 * jobs)) {
        outcomes.assign(std::min(batchSize, maxAttempts - first), std::nullopt);
        attemptBatch(request, first, outcomes);
        if (cancelled(request))
            return count;
        for (std::size_t i = 0; i < outcomes.size() && count < request.count; ++i) {
            if (outcomes[i]) {
                ++count;
                if (!found(*outcomes[i]))
                    return count;
            }
            if (progress)
                progress(first + i + 1, count);
        }
    }
    return count;
}
