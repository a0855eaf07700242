// The game's own content folder, for tests that play or check the shipped levels: the one ctest names
// in VARNHOLT_CONTENT, or the repository's when a test program is run by hand.
#pragma once

#include <cstdlib>
#include <filesystem>

namespace VarnholtTesting {

inline std::filesystem::path ShippedContent() {
    if (const char* root = std::getenv("VARNHOLT_CONTENT")) {
        return root;
    }
    return std::filesystem::path(__FILE__).parent_path() / "../../../content";
}

} // namespace VarnholtTesting
