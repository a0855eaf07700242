#include "scene/TypeKindCache.hpp"

#include <mutex>

namespace Kiln {
namespace {

// One lock for every type's table: adding happens once per pair of types in a process.
std::mutex& AddingLock() {
    static std::mutex lock;
    return lock;
}

} // namespace

std::optional<bool> TypeKindCache::FindBelow(const void* kind, std::size_t count) const {
    for (std::size_t i = 0; i < count; ++i) {
        if (_entries[i].kind == kind) {
            return _entries[i].is;
        }
    }
    return std::nullopt;
}

std::optional<bool> TypeKindCache::Find(const void* kind) const {
    return FindBelow(kind, _count.load(std::memory_order_acquire));
}

void TypeKindCache::Remember(const void* kind, bool is) const {
    const std::scoped_lock lock(AddingLock());
    const std::size_t count = _count.load(std::memory_order_relaxed);
    if (count == Capacity || FindBelow(kind, count)) {
        return; // full, or another thread remembered it first
    }
    _entries[count] = {kind, is};
    _count.store(count + 1, std::memory_order_release);
}

} // namespace Kiln
