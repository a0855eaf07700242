// The browser's store: the page's local storage, one entry per key under a prefix of our own, so
// that the game shares its origin with other pages without touching their entries.
//
// - Every write goes to local storage at once; there is nothing to flush.
// - Values are checked when read: an entry that is not a whole number in the range of int counts as
//   absent, so a hand-edited or foreign value reads as the caller's default.
// - Where local storage cannot be used (a private mode that forbids it, a full quota, a page whose
//   storage throws), the store says so with one warning and keeps the session's values in memory,
//   starting from what it could still read.
#pragma once

#include "storage/KeyValueStore.hpp"
#include "storage/MemoryStore.hpp"

#include <string>

namespace Kiln {

class LocalStorageStore final : public KeyValueStore {
public:
    explicit LocalStorageStore(std::string prefix);

    std::optional<int> Find(std::string_view key) const override;
    void SetInt(std::string_view key, int value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::vector<std::pair<std::string, int>> Entries() const override;

    // False once the store has fallen back to memory.
    bool Persistent() const { return !_inMemory; }

private:
    std::string FullKey(std::string_view key) const;
    std::vector<std::pair<std::string, int>> StoredEntries() const;
    void FallBackToMemory(std::string_view why);

    std::string _prefix;
    bool _inMemory = false;
    MemoryStore _memory;
};

} // namespace Kiln
