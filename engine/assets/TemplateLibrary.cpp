/*
 * Loads template files on demand and caches each built root by its path. Loading can nest: Build
 * hands this library to its SceneBuilder, so an instance inside one file can lead back into Load
 * for another path. _loading is the stack of paths being built and catches cycles, while _loaded
 * gains a path only once its build has succeeded.
 */
#include "assets/TemplateLibrary.hpp"

#include "assets/AssetCache.hpp"
#include "assets/ContentFormat.hpp"
#include "assets/SceneBuilder.hpp"
#include "scene/World.hpp"

#include <algorithm>

namespace Kiln {

TemplateLibrary::TemplateLibrary(World& world, const ComponentRegistry& registry, AssetCache& assets)
    : _world(world), _registry(registry), _assets(assets) {
    _assets.SetTemplates(this);
}

TemplateLibrary::~TemplateLibrary() {
    if (_assets.Templates() == this) {
        _assets.SetTemplates(nullptr);
    }
}

SceneObject* TemplateLibrary::Load(std::string_view path) {
    // An entry whose reference tests empty counts as a miss, and the template is built again.
    if (const auto found = _loaded.find(path); found != _loaded.end() && found->second) {
        return found->second.Get();
    }
    // If A places B and B places A, the stack holds A and B when A is asked for again, and the
    // message shows "A -> B -> A".
    if (std::find(_loading.begin(), _loading.end(), path) != _loading.end()) {
        std::string chain;
        for (const std::string& loading : _loading) {
            chain += loading + " -> ";
        }
        throw ContentError(ContentRoot::DisplayName(path, ContentRoot::DataExtension) +
                           ": the template contains itself (" + chain + std::string(path) + ")");
    }
    const auto text = _assets.Root().ReadText(path, ContentRoot::DataExtension);
    if (!text) {
        return nullptr;
    }
    _loading.emplace_back(path);
    SceneObject* built = nullptr;
    try {
        built = Build(path, *text);
    } catch (...) {
        // A path left on the stack would make the next attempt to load it fail as a cycle.
        _loading.pop_back();
        throw;
    }
    _loading.pop_back();
    _loaded[std::string(path)] = built;
    return built;
}

SceneObject* TemplateLibrary::Build(std::string_view path, const std::string& text) {
    SceneBuilder builder(*this, ContentRoot::DisplayName(path, ContentRoot::DataExtension));
    try {
        const Json document = ContentFormat::Parse(text, builder.file);
        ContentFormat::RequireOnlyKeys(document, {"version", "object"}, builder);
        if (!document.contains("object")) {
            builder.Fail("a template file holds its one object under \"object\"");
        }
        SceneObject& root = builder.CreateTemplateObject(document["object"]);
        // Must run while document is alive, since the builder holds pointers into it.
        builder.LoadFields();
        return &root;
    } catch (...) {
        // Deferred, because a template may be asked for in the middle of a frame.
        for (SceneObject* object : builder.Built()) {
            _world.Destroy(*object);
        }
        throw;
    }
}

} // namespace Kiln
