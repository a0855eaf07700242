// Remembers, for one component type, whether it is also some other type T (the type itself or one it
// derives from), so that finding components by type asks a dynamic cast once per pair of types.
//
// Component types are described once per process and shared by every world, and worlds run on several
// threads at once (the level check plays each level on its own), so the table is safe to read while
// another thread adds to it: it never moves, an entry is written whole under a lock before the count
// that publishes it grows, and a reader looks only below the count it read. Adding allocates nothing.
// A type asked about more kinds than the table holds just casts again for the rest.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <optional>

namespace Kiln {

class TypeKindCache {
public:
    TypeKindCache() = default;
    // Types are described before any lookup, so a copy of a description starts with nothing remembered.
    TypeKindCache(const TypeKindCache& /*other*/) {}
    TypeKindCache& operator=(const TypeKindCache& /*other*/) { return *this; }
    ~TypeKindCache() = default;

    // The remembered answer for the kind whose key is `kind`, or none.
    std::optional<bool> Find(const void* kind) const;
    void Remember(const void* kind, bool is) const;

private:
    struct Entry {
        const void* kind = nullptr;
        bool is = false;
    };
    static constexpr std::size_t Capacity = 64;

    std::optional<bool> FindBelow(const void* kind, std::size_t count) const;

    mutable std::array<Entry, Capacity> _entries{};
    mutable std::atomic<std::size_t> _count{0};
};

} // namespace Kiln
