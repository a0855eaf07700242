/*
 * Resolves the directory, locks it and opens its store in that fixed order, handing all three to
 * the caller as one value.
 */
#include "Varnholt/Tools/HeldDataDirectory.hpp"

#include "Varnholt/Tools/UsageError.hpp"

#include "Varnholt/Registration/GameIdentity.hpp"
#include "storage/DataDirectory.hpp"
#include "storage/OpenStore.hpp"

#include <fmt/format.h>

namespace Varnholt::Tools {

HeldDataDirectory HeldDataDirectory::Open(const std::filesystem::path& override) {
    HeldDataDirectory data;
    data.directory = Kiln::DataDirectory::Resolve(override, Varnholt::GameIdentity());
    // Without a directory there is nothing to lock, but the store is still opened, with the empty
    // path.
    if (!data.directory.empty()) {
        data.lock = std::make_unique<Kiln::DirectoryLock>(data.directory);
        // Only InUse stops the program; any other lock result goes on to the store.
        if (data.lock->Result() == Kiln::DirectoryLock::State::InUse) {
            throw UsageError(
                fmt::format("the data directory {} is in use by another program; nothing was read or written",
                            data.directory.string()));
        }
    }
    data.store = Kiln::OpenStore(data.directory, Varnholt::GameIdentity());
    return data;
}

} // namespace Varnholt::Tools
