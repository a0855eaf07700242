// The configuration-asset package: one shared instance of a configuration asset, loaded on first use.
//
//     struct GameSettings : Kiln::ConfigAsset<GameSettings> {
//         static constexpr std::string_view ResourceFolder = "Game/Resources";
//         std::map<std::string, std::shared_ptr<CameraSetup>> cameraSetups;
//         static auto Fields() { return Kiln::FieldList(Kiln::Field("cameraSetups", ...), ...); }
//     };
//     GameSettings::Instance().cameraSetups["Normal"]
//
// The file is named after the type (its TypeName if it declares one, else its class name) inside the
// declared folder: "Game/Resources/GameSettings.json". Every reader in one world gets the same object, so
// a change made to it is seen by every later reader; nothing is copied. The object comes from the
// ConfigAssets of the world current on the calling thread (see ConfigAssets.hpp): an engine on another
// thread has its own.
//
// A load that fails is remembered like one that succeeds: the same error is thrown again to every later
// reader without the file being read again (readers may ask every frame), and it is noted once in the
// world's ConfigAssets::Failure(), so that a program can end with the cause instead of running on without
// its configuration. Installing another cache forgets both.
//
// What plain fields cannot hold is kept as references: a dictionary whose entries are other assets is
// stored as name -> resource path ({"Normal": "Camera Setups/Normal"}), and each entry is loaded from its
// own file through the asset cache, so every state is edited in one place and shared with anyone else who
// loads it by path.
#pragma once

#include "assets/AssetCache.hpp"
#include "assets/ConfigAssets.hpp"
#include "scene/ComponentType.hpp"

#include <string>

namespace Kiln {

template <class T>
class ConfigAsset {
public:
    // The current world's instance. Throws ContentError when no asset cache is installed there, when
    // the file is missing or when it is bad: a configuration asset is required content. A failed load is
    // not tried again until another cache is installed.
    static T& Instance();
    // "<ResourceFolder>/<type name>".
    static std::string ResourcePath();

private:
    static T& Load(ConfigAssets* configs);
};

template <class T>
std::string ConfigAsset<T>::ResourcePath() {
    static_assert(
        requires { T::ResourceFolder; }, "a configuration asset declares its ResourceFolder");
    std::string name;
    if constexpr (HasTypeName<T>) {
        name = std::string(T::TypeName);
    } else {
        name = ReadableTypeName(typeid(T));
    }
    return std::string(T::ResourceFolder) + "/" + name;
}

template <class T>
T& ConfigAsset<T>::Instance() {
    ConfigAssets* configs = ConfigAssets::OfCurrentWorld();
    if (configs) {
        if (T* loaded = configs->Loaded<T>()) {
            return *loaded;
        }
        if (const std::string* failure = configs->FailureOf<T>()) {
            throw ContentError(*failure);
        }
    }
    try {
        return Load(configs);
    } catch (const ContentError& error) {
        if (configs) {
            configs->KeepFailure<T>(error.what());
        }
        throw;
    }
}

template <class T>
T& ConfigAsset<T>::Load(ConfigAssets* configs) {
    AssetCache* assets = configs ? configs->Source() : nullptr;
    const std::string path = ResourcePath();
    if (!assets) {
        throw ContentError("configuration asset \"" + path + "\" asked for before any content was installed");
    }
    const std::shared_ptr<T> loaded = assets->Load<T>(path);
    if (!loaded) {
        throw ContentError("configuration asset \"" + path + "\" is missing (no file " +
                           ContentRoot::DisplayName(path, ContentRoot::DataExtension) + ")");
    }
    configs->Keep(loaded.get());
    return *loaded;
}

} // namespace Kiln
