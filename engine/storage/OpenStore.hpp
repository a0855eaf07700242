// The store the game uses on this platform, kept in the given data directory (or, where there are no
// directories, under the application's key prefix). Each platform's store backend (backends/sqlite
// natively, backends/webstore in the browser) defines this one function; a program gets the store of
// the backend it links.
#pragma once

#include "core/ApplicationIdentity.hpp"
#include "storage/KeyValueStore.hpp"

#include <filesystem>
#include <memory>

namespace Kiln {

// Never fails: when the directory cannot hold a store, the store keeps its values in memory (and says
// so in the log once). Only a platform without directories reads the application (its key prefix).
std::unique_ptr<KeyValueStore> OpenStore(const std::filesystem::path& dataDir,
                                         const ApplicationIdentity& app = {});

} // namespace Kiln
