// Loading scenes by name, one manager per world. A scene is the file "Scenes/<name>.json":
// {"version": 1, "objects": [ ...object descriptions (see SceneBuilder)... ]}.
//
// A load asked for during a frame takes effect at the frame's safe point: the frame loop calls
// ApplyPendingLoad after the deferred destruction (World::FlushDestroyed). The load destroys everything of
// the current scene (templates stay), builds the new scene with every object and field in place before
// any hook runs, then activates it: every creation step runs, and the first-frame steps follow in the
// next frame loop pass. A bad scene never half-loads: what was built is destroyed, the error is logged
// (and kept in LastError), and the world is left empty and consistent. The file is read at every load;
// its parsed document is reused while the text stays the same (ParsedDocumentCache).
//
// The manager registers itself as the world's SceneManager system, so that components can ask for a load:
// World().System<Kiln::SceneManager>()->LoadScene("Game").
#pragma once

#include "assets/ParsedDocumentCache.hpp"
#include "assets/TemplateLibrary.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace Kiln {

class SceneManager {
public:
    static constexpr std::string_view SceneFolder = "Scenes/";

    SceneManager(World& world, const ComponentRegistry& registry, AssetCache& assets);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Asks for a load at the next safe point; a later request in the same frame replaces an earlier one.
    void LoadScene(std::string name);
    bool HasPendingLoad() const { return _pending.has_value(); }
    // Called by the frame loop after FlushDestroyed. True when a scene was loaded; false when nothing
    // was pending or the load failed (logged, and kept in LastError).
    bool ApplyPendingLoad();
    // Loads at once. Outside a frame only (start-up, tools, tests). Throws ContentError on bad content,
    // after destroying what it built.
    void LoadSceneNow(std::string_view name);

    // The scene loaded last, or empty when none is loaded (also after a failed load).
    const std::string& ActiveScene() const { return _active; }
    const std::optional<std::string>& LastError() const { return _lastError; }
    TemplateLibrary& Templates() { return _templates; }

private:
    void Build(std::string_view name);

    World& _world;
    TemplateLibrary _templates;
    ParsedDocumentCache _documents; // a scene reloaded with the same text is not parsed again
    std::optional<std::string> _pending;
    std::optional<std::string> _lastError;
    std::string _active;
};

} // namespace Kiln
