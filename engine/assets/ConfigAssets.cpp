/*
 * Keeps a two-way link with the installed cache: this object points to the cache and the cache
 * lists it among its users, so a change of source has to update both ends.
 */
#include "assets/ConfigAssets.hpp"

#include "assets/AssetCache.hpp"
#include "scene/CurrentWorld.hpp"

#include <algorithm>

namespace Kiln {

ConfigAssets::~ConfigAssets() {
    Use(nullptr);
}

ConfigAssets* ConfigAssets::OfCurrentWorld() {
    return CurrentWorld::System<ConfigAssets>();
}

void ConfigAssets::Use(AssetCache* assets) {
    if (_source) {
        std::erase(_source->_configUsers, this);
    }
    // Drop clears _source without touching the cache's list, so this has to follow the erase
    // above.
    Drop();
    _source = assets;
    if (_source) {
        _source->_configUsers.push_back(this);
    }
}

ConfigAssets::Entry& ConfigAssets::At(std::size_t slot) {
    if (slot >= _entries.size()) {
        _entries.resize(slot + 1);
    }
    return _entries[slot];
}

void ConfigAssets::NoteFailure(const std::string& error) {
    if (!_failure) {
        _failure = error;
    }
}

void ConfigAssets::Drop() {
    _source = nullptr;
    _entries.clear();
    _failure.reset();
}

} // namespace Kiln
