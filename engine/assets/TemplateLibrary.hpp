// Template object files, built once into the world's templates and kept for the world's life (a scene
// load destroys the scene, not the templates), so that a template placed by several scenes, or referred
// to by an asset, is read once.
//
// A template file holds one object with its children: {"version": 1, "object": {...}}, in the same object
// format as scenes (see SceneBuilder). Ids inside a template file are its own. Its children may be
// instances of other templates; a template that contains itself, directly or through others, is refused.
// A template whose file is bad is not kept: what was built of it is destroyed at the end of the frame.
#pragma once

#include "scene/Ref.hpp"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Kiln {

class AssetCache;
class ComponentRegistry;
class SceneObject;
class World;

class TemplateLibrary {
public:
    // Connects itself to the asset cache, so that assets can refer to templates.
    TemplateLibrary(World& world, const ComponentRegistry& registry, AssetCache& assets);
    ~TemplateLibrary();
    TemplateLibrary(const TemplateLibrary&) = delete;
    TemplateLibrary& operator=(const TemplateLibrary&) = delete;

    // The template at a resource path. None when there is no such file; ContentError when the path is
    // refused or the file is bad.
    SceneObject* Load(std::string_view path);

    World& TargetWorld() const { return _world; }
    const ComponentRegistry& Registry() const { return _registry; }
    AssetCache& Assets() const { return _assets; }

private:
    SceneObject* Build(std::string_view path, const std::string& text);

    World& _world;
    const ComponentRegistry& _registry;
    AssetCache& _assets;
    std::map<std::string, ObjectRef, std::less<>> _loaded;
    std::vector<std::string> _loading;
};

} // namespace Kiln
