// Where configuration assets come from: the asset cache of the running game, installed once at start-up
// (and by tests). Installing another cache, or none, drops every instance handed out so far: the next
// ConfigAsset<T>::Instance() loads from the new cache.
//
// The first configuration asset that failed to load since the last Use is kept as its error, so that the
// program can stop on it: its readers only see the error as an exception inside whatever hook asked.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Kiln {

class AssetCache;

class ConfigAssets {
public:
    static void Use(AssetCache* assets);
    static AssetCache* Current() { return _current; }
    // Changes whenever Use is called; instances remember the generation they were loaded in.
    static std::uint64_t Generation() { return _generation; }

    // The error of the first configuration asset that failed to load from the current cache, if any.
    static const std::optional<std::string>& Failure() { return _failure; }
    static void NoteFailure(const std::string& error);

private:
    static inline AssetCache* _current = nullptr;
    static inline std::optional<std::string> _failure;
    static inline std::uint64_t _generation = 1;
};

} // namespace Kiln
