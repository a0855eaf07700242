// A store that lives only as long as the object: for tests, throwaway runs, and as the fallback of
// stores that cannot reach their disk.
#pragma once

#include "storage/KeyValueStore.hpp"

#include <functional>
#include <map>

namespace Kiln {

class MemoryStore final : public KeyValueStore {
public:
    MemoryStore() = default;

    std::optional<int> Find(std::string_view key) const override;
    void SetInt(std::string_view key, int value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::vector<std::pair<std::string, int>> Entries() const override;

private:
    std::map<std::string, int, std::less<>> _values;
};

} // namespace Kiln
