// The player's data directory and its store, held for the program's life: a second program on it would
// play too, and the last to write would replace the other's progress. The lock is taken before the store
// is opened, so the second program reads and writes nothing there. A directory that cannot be locked at
// all (unwritable, say) is no reason to stop: its store keeps the values in memory and says so.
#pragma once

#include "backends/process/DirectoryLock.hpp"
#include "storage/KeyValueStore.hpp"

#include <filesystem>
#include <memory>

namespace Varnholt::Tools {

struct HeldDataDirectory {
    std::unique_ptr<Kiln::DirectoryLock> lock; // none when there is no directory
    std::filesystem::path directory;           // empty when none is known
    std::unique_ptr<Kiln::KeyValueStore> store;

    // Resolves the directory (an empty override: the usual places), takes its lock and opens its store.
    // Throws UsageError naming the directory when another program holds it.
    static HeldDataDirectory Open(const std::filesystem::path& override);
};

} // namespace Varnholt::Tools
