/*
 * Keeps the values in an in-memory map, so they last only as long as the store object.
 */
#include "storage/MemoryStore.hpp"

namespace Kiln {

std::optional<int> MemoryStore::Find(std::string_view key) const {
    const auto found = _values.find(key);
    if (found == _values.end()) {
        return std::nullopt;
    }
    return found->second;
}

void MemoryStore::SetInt(std::string_view key, int value) {
    const auto found = _values.find(key);
    if (found == _values.end()) {
        // An owned string is made only for a new key; an update changes the value in place.
        _values.emplace(std::string(key), value);
    } else {
        found->second = value;
    }
}

void MemoryStore::DeleteKey(std::string_view key) {
    const auto found = _values.find(key);
    if (found != _values.end()) {
        _values.erase(found);
    }
}

void MemoryStore::DeleteAll() {
    _values.clear();
}

std::vector<std::pair<std::string, int>> MemoryStore::Entries() const {
    // Copies the pairs, so later writes do not alter a list already returned.
    return {_values.begin(), _values.end()};
}

} // namespace Kiln
