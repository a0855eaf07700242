// Every integer the game keeps in the key-value store, each with the rule its value must keep to: the
// saved level (the framework's), the attempt count, the coin total and the player's settings. Readers
// read through the rules, so a value out of range (a save edited by hand, or left by another program)
// reads as its default; Warn() reports each such value once, and the game's set-up calls it at start.
#pragma once

#include "storage/KeyValueStore.hpp"
#include "storage/StoredIntRule.hpp"

#include <vector>

namespace Varnholt::Data {

struct StoredValues {
    static constexpr Kiln::StoredIntRule AttemptRule = Kiln::StoredIntRule::AtLeast("attempt", 0, 0);
    static constexpr Kiln::StoredIntRule CoinRule = Kiln::StoredIntRule::AtLeast("coin", 0, 0);

    // Every rule, the settings' included.
    static std::vector<Kiln::StoredIntRule> Rules();
    // One warning for each stored value that breaks its rule; returns how many there were.
    static int Warn(const Kiln::KeyValueStore& store);
};

} // namespace Varnholt::Data
