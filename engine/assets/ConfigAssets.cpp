#include "assets/ConfigAssets.hpp"

namespace Kiln {

void ConfigAssets::Use(AssetCache* assets) {
    _current = assets;
    _failure.reset();
    ++_generation;
}

void ConfigAssets::NoteFailure(const std::string& error) {
    if (!_failure) {
        _failure = error;
    }
}

} // namespace Kiln
