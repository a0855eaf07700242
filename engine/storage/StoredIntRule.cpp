/*
 * Looks a key up once per call and tests the value against the rule's inclusive range, either to
 * read it with a fallback or to warn about it; the store is not written to.
 */
#include "storage/StoredIntRule.hpp"

#include "core/Log.hpp"

#include <fmt/format.h>

namespace Kiln {

int StoredIntRule::Read(const KeyValueStore& store) const {
    const std::optional<int> value = store.Find(key);
    // The default itself is not checked against the range.
    return value && Accepts(*value) ? *value : defaultValue;
}

bool StoredIntRule::Warn(const KeyValueStore& store) const {
    const std::optional<int> value = store.Find(key);
    // An absent key breaks no rule, so it brings no warning.
    if (!value || Accepts(*value)) {
        return false;
    }
    Log::Warning(fmt::format("stored \"{}\" is {}, which is not {}: {} is used instead", key, *value,
                             Describe(), defaultValue));
    return true;
}

std::string StoredIntRule::Describe() const {
    if (min == 0 && max == 1) {
        return "0 or 1";
    }
    if (max == std::numeric_limits<int>::max()) {
        return fmt::format("a whole number of at least {}", min);
    }
    return fmt::format("a whole number from {} to {}", min, max);
}

} // namespace Kiln
