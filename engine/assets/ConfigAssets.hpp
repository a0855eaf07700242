// Where configuration assets come from: the asset cache of the running game, installed once at start-up
// (and by tests). Installing another cache, or none, drops every instance handed out so far: the next
// ConfigAsset<T>::Instance() loads from the new cache.
#pragma once

#include <cstdint>

namespace Kiln {

class AssetCache;

class ConfigAssets {
public:
    static void Use(AssetCache* assets);
    static AssetCache* Current() { return _current; }
    // Changes whenever Use is called; instances remember the generation they were loaded in.
    static std::uint64_t Generation() { return _generation; }

private:
    static inline AssetCache* _current = nullptr;
    static inline std::uint64_t _generation = 1;
};

} // namespace Kiln
