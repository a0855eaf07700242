#include "Varnholt/Registration/GameIdentity.hpp"

// The build sets the real token (the CMake setting VARNHOLT_ATTRIBUTION_TOKEN); this one keeps builds
// without the setting working.
#ifndef VARNHOLT_ATTRIBUTION_TOKEN
#define VARNHOLT_ATTRIBUTION_TOKEN "k3v9x2m4q8w1"
#endif

namespace Varnholt {

const Kiln::ApplicationIdentity& GameIdentity() {
    static const Kiln::ApplicationIdentity identity{
        .title = "Varnholt",
        .dataFolder = "varnholt",
        .dataDirectoryVariable = "VARNHOLT_DATA_DIR",
        .storeKeyPrefix = "varnholt.",
        .attributionToken = VARNHOLT_ATTRIBUTION_TOKEN,
        .attributionTokenVariable = "VARNHOLT_ATTRIBUTION_TOKEN",
    };
    return identity;
}

} // namespace Varnholt
