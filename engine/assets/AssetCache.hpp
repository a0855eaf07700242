// Content: assets, templates and scenes, read from JSON files under one content root.
//
// The pieces, bottom up:
//   ContentRoot      resource path -> file, refusing any path that could leave the root;
//   ContentFormat    the checks every file passes first (format version, syntax, nesting depth);
//   AssetCache       plain records with a Fields() declaration, loaded once per path and type, shared;
//   ConfigAsset<T>   the one shared instance of a configuration asset, loaded on first use;
//   TemplateLibrary  template object files, built once into world templates;
//   SceneBuilder     objects of a scene or template file: create everything, then load every field;
//   SceneManager     loading a scene by name at the frame's safe point.
// One AssetCache and one SceneManager serve one world: assets may refer to that world's templates.
//
// An asset file is {"version": 1, "fields": {...}}: each field is set by name from the record's field
// declaration, and a field missing from the file keeps the record's constructor value. Assets refer to
// other assets by resource path (see scene/FieldJson.hpp); a referenced asset is loaded through this
// cache, so a record shared by several others is read once and edited in one place.
#pragma once

#include "assets/ContentRoot.hpp"
#include "scene/FieldJson.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace Kiln {

class ConfigAssets;
class TemplateLibrary;

class AssetCache {
public:
    explicit AssetCache(const ContentRoot& root);
    ~AssetCache();
    AssetCache(const AssetCache&) = delete;
    AssetCache& operator=(const AssetCache&) = delete;

    // Makes a record type loadable by type alone (asset fields of other records and components).
    template <class T>
    void RegisterKind();

    // The asset of type T at a resource path: loaded on first request, the same instance afterwards.
    // None when there is no such file; ContentError when the path is refused or the file is bad.
    template <class T>
    std::shared_ptr<T> Load(std::string_view path) {
        RegisterKind<T>();
        return std::static_pointer_cast<T>(Load(path, typeid(T)));
    }
    std::shared_ptr<void> Load(std::string_view path, std::type_index type);

    // Kinds that are not field records (meshes, say) come from a loader of their own: given a resource
    // path, the asset or none.
    using Loader = std::function<std::shared_ptr<void>(std::string_view path)>;
    void RegisterLoader(std::type_index type, Loader loader) { _loaders[type] = std::move(loader); }

    const ContentRoot& Root() const { return _root; }
    // Where template fields of assets are loaded from; set by the world's TemplateLibrary.
    void SetTemplates(TemplateLibrary* templates) { _templates = templates; }
    TemplateLibrary* Templates() const { return _templates; }

private:
    friend class ConfigAssets;
    struct Kind {
        std::shared_ptr<void> (*load)(const Json& fields, FieldLoadContext& context);
    };
    using Key = std::pair<std::type_index, std::string>;

    const Kind& KindOf(std::type_index type, std::string_view path) const;
    std::shared_ptr<void> LoadFile(const Kind& kind, std::string_view path);

    const ContentRoot& _root;
    TemplateLibrary* _templates = nullptr;
    std::map<std::type_index, Kind> _kinds;
    std::map<std::type_index, Loader> _loaders;
    std::map<Key, std::shared_ptr<void>> _loaded;
    std::vector<Key> _loading; // assets being read right now, to refuse one that refers back to itself
    std::vector<ConfigAssets*> _configUsers; // where this cache is installed as the configuration source
};

template <class T>
void AssetCache::RegisterKind() {
    static_assert(HasFields<T>, "an asset type declares its fields in a static Fields()");
    static_assert(std::is_default_constructible_v<T>, "an asset type is made by its default constructor");
    if (_kinds.contains(typeid(T))) {
        return;
    }
    _kinds.emplace(typeid(T), Kind{[](const Json& fields, FieldLoadContext& context) {
                       auto asset = std::make_shared<T>();
                       LoadDeclaredFields(*asset, fields, context);
                       return std::shared_ptr<void>(std::move(asset));
                   }});
}

} // namespace Kiln
