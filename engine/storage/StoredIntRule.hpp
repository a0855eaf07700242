// The range a stored integer must keep to, and what is used instead when it does not.
//
// A store gives back whatever was written to it, by an older program, by hand or by a damaged disk, so a
// value read for a purpose ("level", "coin", a setting) is checked against its rule at the moment of
// use: out of range, it reads as the rule's default, exactly as if it were absent. The value itself is
// left in the store (the next write of the key replaces it). Warn() says so once, naming the key and the
// value; a program calls it for its keys once at start, so the warning is not repeated at every read.
#pragma once

#include "storage/KeyValueStore.hpp"

#include <limits>
#include <string>
#include <string_view>

namespace Kiln {

struct StoredIntRule {
    std::string_view key;
    int min = std::numeric_limits<int>::min();
    int max = std::numeric_limits<int>::max();
    int defaultValue = 0;

    // A whole number of at least 1, of at least 0, or 0 or 1.
    static constexpr StoredIntRule AtLeast(std::string_view key, int min, int defaultValue) {
        return {key, min, std::numeric_limits<int>::max(), defaultValue};
    }
    static constexpr StoredIntRule Switch(std::string_view key, bool defaultOn) {
        return {key, 0, 1, defaultOn ? 1 : 0};
    }

    bool Accepts(int value) const { return value >= min && value <= max; }
    // The stored value when it keeps to the rule; the default when it does not or is absent.
    int Read(const KeyValueStore& store) const;
    // One warning when the stored value breaks the rule; true when it does.
    bool Warn(const KeyValueStore& store) const;
    // The rule in words: "0 or 1", "a whole number of at least 1", "a whole number from 2 to 9".
    std::string Describe() const;
};

} // namespace Kiln
