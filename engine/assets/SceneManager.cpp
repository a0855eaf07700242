/*
 * Loads a world's scenes by name, either queued for the frame loop or at once. LoadScene only
 * stores the name; ApplyPendingLoad takes it later and calls LoadSceneNow, which empties the world
 * and has Build fill it from the scene file. An exception from Build passes through the cleanup in
 * LoadSceneNow and is thrown on, so direct callers see it, while ApplyPendingLoad turns it into a
 * log line and false.
 */
#include "assets/SceneManager.hpp"

#include "assets/AssetCache.hpp"
#include "assets/ContentFormat.hpp"
#include "assets/SceneBuilder.hpp"
#include "core/Log.hpp"
#include "scene/CurrentWorld.hpp"
#include "scene/World.hpp"

namespace Kiln {

SceneManager::SceneManager(World& world, const ComponentRegistry& registry, AssetCache& assets)
    : _world(world), _templates(world, registry, assets) {
    _world.SetSystem<SceneManager>(this);
}

SceneManager::~SceneManager() {
    // Another manager may have registered itself for this world since; its entry must survive this
    // destructor.
    if (_world.System<SceneManager>() == this) {
        _world.SetSystem<SceneManager>(nullptr);
    }
}

void SceneManager::LoadScene(std::string name) {
    _pending = std::move(name);
}

bool SceneManager::ApplyPendingLoad() {
    if (!_pending) {
        return false;
    }
    const std::string name = std::move(*_pending);
    // Cleared before the load starts, so a scene that fails is not tried again every frame, and a
    // request made by a hook during the load stays pending for the next call.
    _pending.reset();
    try {
        LoadSceneNow(name);
        return true;
    } catch (const std::exception& error) {
        Log::Error("Scene \"" + name + "\" was not loaded: " + error.what());
        return false;
    }
}

void SceneManager::LoadSceneNow(std::string_view name) {
    CurrentWorld::Scope current(_world); // the scene's hooks find their own world's instances
    _active.clear();
    _lastError.reset();
    // The old scene goes before the file is even looked up, so a misspelt name also leaves the
    // world empty.
    _world.Clear();
    try {
        Build(name);
    } catch (const std::exception& error) {
        _lastError = error.what();
        _world.FlushDestroyed(); // half-built templates of the failed load (queued by the library)
        _world.Clear();
        throw;
    }
    _active = std::string(name);
}

void SceneManager::Build(std::string_view name) {
    const std::string path = std::string(SceneFolder) + std::string(name);
    const auto text = _templates.Assets().Root().ReadText(path, ContentRoot::DataExtension);
    const std::string file = ContentRoot::DisplayName(path, ContentRoot::DataExtension);
    if (!text) {
        throw ContentError("scene \"" + std::string(name) + "\" not found: there is no " + file);
    }
    SceneBuilder builder(_templates, file);
    // Held for the whole build: the builder keeps pointers into the document until its fields are loaded.
    const std::shared_ptr<const Json> parsed = _documents.Parse(path, *text, file);
    const Json& document = *parsed;
    ContentFormat::RequireOnlyKeys(document, {"version", "objects"}, builder);
    if (!document.contains("objects")) {
        builder.Fail("a scene file lists its objects under \"objects\"");
    }
    builder.CreateSceneObjects(document["objects"]);
    builder.LoadFields();
    builder.ActivateRoots();
}

} // namespace Kiln
