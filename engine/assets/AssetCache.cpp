/*
 * Turns a resource path and a type into a shared asset. Load tries a loader registered for the
 * type, then the assets already loaded, and only then reads the file through LoadFile. Fields that
 * refer to other assets come back into Load through the context, so loads nest and _loading acts
 * as their stack.
 */
#include "assets/AssetCache.hpp"

#include "assets/AssetLoadContext.hpp"
#include "assets/ConfigAssets.hpp"
#include "assets/ContentFormat.hpp"

#include <algorithm>

namespace Kiln {

AssetCache::AssetCache(const ContentRoot& root) : _root(root) {}

AssetCache::~AssetCache() {
    for (ConfigAssets* user : _configUsers) {
        user->Drop(); // configuration instances must not outlive the cache that owns them
    }
}

const AssetCache::Kind& AssetCache::KindOf(std::type_index type, std::string_view path) const {
    const auto kind = _kinds.find(type);
    if (kind == _kinds.end()) {
        throw ContentError("asset \"" + std::string(path) + "\": its type (" + type.name() +
                           ") is not registered with the asset cache (RegisterKind)");
    }
    return kind->second;
}

std::shared_ptr<void> AssetCache::Load(std::string_view path, std::type_index type) {
    // Results of such loaders are not kept in _loaded; sharing them is up to the loader.
    if (const auto loader = _loaders.find(type); loader != _loaders.end()) {
        ContentRoot::CheckResourcePath(path);
        return loader->second(path);
    }
    const Kind& kind = KindOf(type, path);
    Key key{type, std::string(path)};
    if (const auto found = _loaded.find(key); found != _loaded.end()) {
        return found->second;
    }
    // If A refers to B and B to A, _loading holds A and B when A is asked for again; without this
    // check the calls would recurse without end.
    if (std::find(_loading.begin(), _loading.end(), key) != _loading.end()) {
        throw ContentError(ContentRoot::DisplayName(path, ContentRoot::DataExtension) +
                           ": the asset refers back to itself");
    }
    _loading.push_back(key);
    std::shared_ptr<void> asset;
    try {
        asset = LoadFile(kind, path);
    } catch (...) {
        // A key left behind would make the next request look like a self-reference.
        _loading.pop_back();
        throw;
    }
    _loading.pop_back();
    // A missing file is not remembered: the next request looks for it again.
    if (asset) {
        _loaded.emplace(std::move(key), asset);
    }
    return asset;
}

std::shared_ptr<void> AssetCache::LoadFile(const Kind& kind, std::string_view path) {
    const auto text = _root.ReadText(path, ContentRoot::DataExtension);
    if (!text) {
        return nullptr;
    }
    AssetLoadContext context(*this, ContentRoot::DisplayName(path, ContentRoot::DataExtension));
    const Json document = ContentFormat::Parse(*text, context.file);
    ContentFormat::RequireOnlyKeys(document, {"version", "fields"}, context);
    static const Json noFields = Json::object();
    const auto fields = document.find("fields");
    return kind.load(fields == document.end() ? noFields : *fields, context);
}

} // namespace Kiln
