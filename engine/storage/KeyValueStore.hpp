// Storage: the persistent key-value store of integers that holds the player's progress.
//
// The game reads and writes a handful of integers ("level", "attempt", "coin") at fixed moments, never
// per frame. The store is therefore shaped for safety, not speed:
// - The interface is narrow (look up, set, delete, delete all, list) so that each platform can back it
//   with what it has: SQLite natively (SqliteStore), the browser's storage on the web, memory in tests.
// - Every write is durable when it returns, and a crash at any instant leaves either the old or the new
//   value of a key, never a damaged store.
// - Storage problems never stop the game: a damaged save is moved aside and the defaults are used, an
//   unwritable location keeps the values in memory for the session. Each problem is reported by one
//   warning in the log that names the file or directory; nothing throws out of a store.
// - Entries() lists every key in ascending key order, so that a snapshot of the store is deterministic.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Kiln {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    // The value stored under the key, or none when the key is absent.
    virtual std::optional<int> Find(std::string_view key) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    // Deleting an absent key does nothing.
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    virtual std::vector<std::pair<std::string, int>> Entries() const = 0;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    bool HasKey(std::string_view key) const;

protected:
    KeyValueStore() = default;
    KeyValueStore(const KeyValueStore&) = default;
    KeyValueStore& operator=(const KeyValueStore&) = default;
};

} // namespace Kiln
