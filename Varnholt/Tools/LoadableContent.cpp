/*
 * Tries the scene as it stands by loading a whole game from it, and works on the JSON only when
 * that throws. The scene document is then held in memory, its level list is found by search and
 * edited in place, and the result is written over the scene file of a fresh copy. The failure text
 * is set first and cleared last, so each early exit leaves it standing.
 */
#include "Varnholt/Tools/LoadableContent.hpp"

#include "Varnholt/Play/GameEngine.hpp"

#include "Varnholt/Manager/GameManager.hpp"
#include "scene/ContentError.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>

namespace Varnholt::Tools {

namespace {

constexpr const char* SceneFile = "Scenes/Game.json";

// The game manager's list of levels in a scene document, or null.
nlohmann::json* LevelList(nlohmann::json& node) {
    if (node.is_object() && node.value("type", "") == "GameManager" && node.contains("fields") &&
        node["fields"].is_object() && node["fields"].contains("levels") &&
        node["fields"]["levels"].is_array()) {
        return &node["fields"]["levels"];
    }
    if (node.is_object() || node.is_array()) {
        for (auto& child : node) {
            if (nlohmann::json* found = LevelList(child)) {
                return found;
            }
        }
    }
    return nullptr;
}

// An entry is either the path itself or an object holding it under "template". Any other shape
// gives an empty path, which LoadError reports as an entry without a template.
std::string TemplatePath(const nlohmann::json& entry) {
    if (entry.is_string()) {
        return entry.get<std::string>();
    }
    return entry.is_object() && entry.contains("template") && entry["template"].is_string()
               ? entry["template"].get<std::string>()
               : std::string();
}

// Why the level template at `path` does not load, or none when it does.
std::optional<std::string> LoadError(Kiln::TemplateLibrary& templates, const std::string& path) {
    try {
        if (path.empty()) {
            return "the entry names no template";
        }
        if (!templates.Load(path)) {
            return fmt::format("{}.json: there is no such file", path);
        }
    } catch (const std::exception& error) {
        return std::string(error.what());
    }
    return std::nullopt;
}

std::optional<nlohmann::json> ReadScene(const std::filesystem::path& content) {
    std::ifstream in(content / SceneFile, std::ios::binary);
    // With exceptions off, malformed text gives a discarded value, which ends as nullopt like a
    // failed read.
    nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    if (!in && !in.eof()) {
        return std::nullopt;
    }
    return scene.is_discarded() ? std::nullopt : std::optional(std::move(scene));
}

std::filesystem::path NewFolder() {
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int attempt = 0;; ++attempt) {
        std::filesystem::path folder =
            std::filesystem::temp_directory_path() / fmt::format("varnholt-levels-{}-{}", stamp, attempt);
        // create_directory returns false when the folder already exists, so a name taken by
        // another run moves on to the next attempt and two runs never share a folder.
        if (std::filesystem::create_directory(folder)) {
            return folder;
        }
    }
}

} // namespace

LoadableContent::LoadableContent(const std::filesystem::path& content) : _folder(content) {
    Play::GameEngineSetup setup;
    setup.content = content;
    Play::GameEngine game(std::move(setup));
    try {
        game.LoadGame();
    } catch (const std::exception& error) {
        SetAside(game, content, error.what());
        return;
    }
    const auto* manager = Varnholt::Manager::GameManager::Instance();
    _levelCount = manager ? static_cast<int>(manager->levels.size()) : 0;
    if (_levelCount == 0) {
        _failure = "the game manager lists no levels";
    }
}

LoadableContent::~LoadableContent() {
    if (!_copy.empty()) {
        std::error_code error;
        std::filesystem::remove_all(_copy, error);
    }
}

void LoadableContent::SetAside(Play::GameEngine& game, const std::filesystem::path& content,
                               const std::string& sceneError) {
    // Stays as the answer if the list cannot be found, no entry fails alone or none loads.
    _failure = sceneError;
    std::optional<nlohmann::json> scene = ReadScene(content);
    nlohmann::json* levels = scene ? LevelList(*scene) : nullptr;
    if (!levels) {
        return;
    }
    _levelCount = static_cast<int>(levels->size());
    std::optional<int> stand; // the first level that loads
    for (int level = 1; level <= _levelCount; ++level) {
        const std::string path = TemplatePath((*levels)[static_cast<std::size_t>(level - 1)]);
        if (auto error = LoadError(game.Engine().Scenes().Templates(), path)) {
            _unloadable.emplace(level, std::move(*error));
        } else if (!stand) {
            stand = level;
        }
    }
    if (_unloadable.empty() || !stand) {
        return; // the scene fails for another reason, or no level loads
    }
    // The list keeps its length, so level numbers do not shift. With A, B, C, D where B and D
    // fail, stand is 1 and the list becomes A, A, C, A: level 3 is still C.
    for (const auto& [level, error] : _unloadable) {
        (*levels)[static_cast<std::size_t>(level - 1)] = (*levels)[static_cast<std::size_t>(*stand - 1)];
    }
    _copy = NewFolder();
    std::filesystem::copy(content, _copy, std::filesystem::copy_options::recursive);
    // Must follow the copy, which brings the original scene along. The temporary stream closes at
    // the end of the statement, so the file is complete before _folder points to it.
    std::ofstream(_copy / SceneFile, std::ios::binary | std::ios::trunc) << scene->dump(2);
    _folder = _copy;
    _failure.reset();
}

} // namespace Varnholt::Tools
