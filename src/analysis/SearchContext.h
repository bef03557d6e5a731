#pragma once

#include "analysis/Step.h"

#include <array>
#include <climits>
#include <memory>
#include <optional>
#include <stdexcept>

class CandidateGrid;

// What a finder keeps from one grid to the next along one solving run; each
// finder's is a type of its own.
class FinderCache
{
public:
    FinderCache() = default;
    FinderCache(const FinderCache &) = delete;
    FinderCache &operator=(const FinderCache &) = delete;
    virtual ~FinderCache() = default;

    // Back to what a new cache holds, keeping its memory.
    virtual void clear() noexcept = 0;
};

// What one solving run (a logical solution, a rating, a hint, an attempt of
// the generator) hands each finder it asks: the bound on the step it wants,
// and the finders' caches. A run owns
// its context and uses it on one thread for one grid that changes step by
// step; a throw out of a finder ends the run and its context with it, so a
// failed allocation leaves nothing behind for the next run to trip over.
//
// The largest caches take a megabyte, which fresh from the system costs a
// rating more than its search: a context that ends hands those caches (the
// types that say KeptForLaterRuns), cleared, to the contexts of later runs,
// on any thread.
class SearchContext
{
public:
    SearchContext() = default;
    SearchContext(const SearchContext &) = delete;
    SearchContext &operator=(const SearchContext &) = delete;
    ~SearchContext();

    // A finder looks only for a step rated below this (in tenths) and gives
    // nothing where its step would rate that or higher: the solver, holding
    // a step already, needs none that cannot beat it.
    int ratedBelow() const { return m_ratedBelow; }
    void setRatedBelow(int tenths) { m_ratedBelow = tenths; }

    // The cache of the finder of owner, empty on first use. Finders that
    // share what they keep (cell and unit forcing chains) name the same
    // owner.
    template <typename Cache> Cache &cache(Technique owner)
    {
        Slot &slot = m_caches[static_cast<std::size_t>(owner)];
        if (!slot.cache) {
            slot.kept = requires
            {
                Cache::KeptForLaterRuns;
            };
            if (slot.kept)
                slot.cache = takeSpare(&TypeTag<Cache>);
            if (!slot.cache)
                slot.cache = std::make_unique<Cache>();
            slot.type = &TypeTag<Cache>;
        } else if (slot.type != &TypeTag<Cache>) {
            throw std::logic_error("two kinds of cache for one finder");
        }
        return static_cast<Cache &>(*slot.cache);
    }

private:
    // One address per type of cache, to tell them apart.
    template <typename> static constexpr char TypeTag = 0;

    // A cleared cache of the type that an ended context left, if any.
    static std::unique_ptr<FinderCache> takeSpare(const char *type) noexcept;

    struct Slot
    {
        std::unique_ptr<FinderCache> cache;
        const char *type = nullptr;
        bool kept = false;
    };
    int m_ratedBelow = INT_MAX;
    std::array<Slot, TechniqueCount> m_caches;
};

// The one call of every finder: the first step of its kind on grid, rated
// below context.ratedBelow(), or nothing. A step that would neither place nor
// eliminate is never given.
using Finder = std::optional<Step> (*)(const CandidateGrid &grid, SearchContext &context);
