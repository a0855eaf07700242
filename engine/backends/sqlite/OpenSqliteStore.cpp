/*
 * Supplies the storage interface's OpenStore with a SQLite store kept in `dataDir`; the
 * application identity plays no part.
 */
#include "storage/OpenStore.hpp"

#include "backends/sqlite/SqliteStore.hpp"

namespace Kiln {

std::unique_ptr<KeyValueStore> OpenStore(const std::filesystem::path& dataDir,
                                         const ApplicationIdentity& /*app*/) {
    return std::make_unique<SqliteStore>(dataDir);
}

} // namespace Kiln
