// Where a world's configuration assets come from: an asset cache (the engine installs its own; tests may
// install another), and what was loaded from it so far, one entry per configuration type: its instance,
// or the error its load failed with. Each engine keeps one as its world's ConfigAssets system, so engines
// side by side never share a configuration.
//
// Installing another cache, or none, drops every instance handed out so far and every remembered failure:
// the next ConfigAsset<T>::Instance() loads from the new cache. A cache that goes away drops itself from
// every ConfigAssets it is installed in, so no instance outlives the cache that owns it.
//
// The first configuration asset that failed to load since the last Use is kept as its error, so that the
// program can stop on it: its readers only see the error as an exception inside whatever hook asked.
#pragma once

#include "core/TypeSlots.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Kiln {

class AssetCache;

class ConfigAssets {
public:
    ConfigAssets() = default;
    ~ConfigAssets();
    ConfigAssets(const ConfigAssets&) = delete;
    ConfigAssets& operator=(const ConfigAssets&) = delete;

    // The ConfigAssets of the world current on the calling thread, or null.
    static ConfigAssets* OfCurrentWorld();

    void Use(AssetCache* assets);
    AssetCache* Source() const { return _source; }
    // The error of the first configuration asset that failed to load from the current source, if any.
    const std::optional<std::string>& Failure() const { return _failure; }

    // The instance of the configuration type T loaded from the current source; null before its load.
    template <class T>
    T* Loaded() const {
        const Entry* entry = Find(TypeSlots<ConfigAssets>::Of<T>());
        return entry ? static_cast<T*>(entry->instance) : nullptr;
    }
    // The error T's load failed with; null when it has not failed.
    template <class T>
    const std::string* FailureOf() const {
        const Entry* entry = Find(TypeSlots<ConfigAssets>::Of<T>());
        return entry && entry->failure ? &*entry->failure : nullptr;
    }
    template <class T>
    void Keep(T* instance) {
        At(TypeSlots<ConfigAssets>::Of<T>()).instance = instance;
    }
    template <class T>
    void KeepFailure(const std::string& error) {
        NoteFailure(error);
        At(TypeSlots<ConfigAssets>::Of<T>()).failure = error;
    }

private:
    friend class AssetCache;
    struct Entry {
        void* instance = nullptr; // owned by the source
        std::optional<std::string> failure;
    };

    const Entry* Find(std::size_t slot) const { return slot < _entries.size() ? &_entries[slot] : nullptr; }
    Entry& At(std::size_t slot);
    void NoteFailure(const std::string& error);
    // The source is going away: forget it and everything loaded from it.
    void Drop();

    AssetCache* _source = nullptr;
    std::vector<Entry> _entries; // by configuration type's slot
    std::optional<std::string> _failure;
};

} // namespace Kiln
