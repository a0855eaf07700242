// The browser's definition of the platform's store: local storage under the application's own prefix.
// The data directory has no meaning in a page.
#include "backends/webstore/LocalStorageStore.hpp"
#include "storage/OpenStore.hpp"

namespace Kiln {

std::unique_ptr<KeyValueStore> OpenStore(const std::filesystem::path& /*dataDir*/,
                                         const ApplicationIdentity& app) {
    return std::make_unique<LocalStorageStore>(app.storeKeyPrefix);
}

} // namespace Kiln
