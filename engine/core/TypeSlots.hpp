// Small dense numbers for types, one sequence per family, so that a table keyed by type is an index into
// a vector instead of a map lookup. A type's number is given on its first use and kept for the program's
// life; first uses on several threads at once get distinct numbers.
#pragma once

#include <atomic>
#include <cstddef>

namespace Kiln {

template <class Family>
class TypeSlots {
public:
    template <class T>
    static std::size_t Of() {
        static const std::size_t slot = _next.fetch_add(1, std::memory_order_relaxed);
        return slot;
    }

private:
    static inline std::atomic<std::size_t> _next{0};
};

} // namespace Kiln
