/*
 * Builds both convenience reads on Find, so a stored 0 still counts as present.
 */
#include "storage/KeyValueStore.hpp"

namespace Kiln {

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    return Find(key).value_or(defaultValue);
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return Find(key).has_value();
}

} // namespace Kiln
