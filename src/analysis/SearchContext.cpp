#include "analysis/SearchContext.h"

#include <mutex>

namespace {

// The caches that ended contexts left, for later ones. Enough for as many
// threads as a machine has cores; more are given back to the system.
struct Spares
{
    struct Spare
    {
        std::unique_ptr<FinderCache> cache;
        const char *type = nullptr;
    };
    std::mutex lock;
    std::array<Spare, 48> kept;
    std::size_t count = 0;
};

Spares &spares()
{
    static Spares spares;
    return spares;
}

} // namespace

std::unique_ptr<FinderCache> SearchContext::takeSpare(const char *type) noexcept
{
    Spares &all = spares();
    const std::lock_guard lock(all.lock);
    for (std::size_t i = all.count; i-- > 0;) {
        if (all.kept[i].type == type) {
            std::unique_ptr<FinderCache> cache = std::move(all.kept[i].cache);
            all.kept[i] = std::move(all.kept[--all.count]);
            return cache;
        }
    }
    return nullptr;
}

SearchContext::~SearchContext()
{
    Spares &all = spares();
    // A cache that finds no room goes.
    const std::lock_guard lock(all.lock);
    for (Slot &slot : m_caches) {
        if (!slot.cache || !slot.kept || all.count == all.kept.size())
            continue;
        slot.cache->clear();
        all.kept[all.count++] = {std::move(slot.cache), slot.type};
    }
}
