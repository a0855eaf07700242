/*
 * Checks a content folder without playing it and gathers what it finds in one report. Run loads
 * the configuration and the scene, derives the rules from both, checks the scene and each level
 * against them, and finally looks for level files that the scene does not list. Loading errors are
 * caught and become problems too, and a missing configuration does not stop the scene from being
 * checked. Report calls Run, prints the problems and turns them into a pass or a failure.
 */
#include "Varnholt/Tools/Validator.hpp"

#include "Varnholt/Tools/LevelChecks.hpp"
#include "Varnholt/Tools/SceneChecks.hpp"
#include "Varnholt/Tools/ValidationRules.hpp"

#include "Quillbeam/Gameplay/DestructiveObject.hpp"
#include "Varnholt/Data/GameData.hpp"
#include "Varnholt/Gameplay/Player.hpp"
#include "Varnholt/Gameplay/Teeth.hpp"
#include "assets/ContentFormat.hpp"
#include "assets/SceneBuilder.hpp"
#include "storage/MemoryStore.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string_view>
#include <utility>

namespace Varnholt::Tools {

namespace {

using Varnholt::Data::GameData;

constexpr std::string_view CameraStates[] = {"Normal", "PrepareObjective", "Objective", "Finish"};
const std::string SceneFile = "Scenes/Game.json";

// The in-memory store starts empty, so the checks do not depend on saved progress.
Play::GameEngineSetup ValidationSetup(const std::filesystem::path& content) {
    Play::GameEngineSetup setup;
    setup.store = std::make_unique<Kiln::MemoryStore>();
    setup.content = content;
    return setup;
}

// An empty result means that the root gave no text for the path. LoadScene reports that as a
// problem, while LoadConfiguration carries on without a document.
std::optional<Kiln::Json> ReadContentFile(const Kiln::ContentRoot& root, const std::string& path) {
    const auto text = root.ReadText(path, Kiln::ContentRoot::DataExtension);
    if (!text) {
        return std::nullopt;
    }
    return Kiln::ContentFormat::Parse(*text,
                                      Kiln::ContentRoot::DisplayName(path, Kiln::ContentRoot::DataExtension));
}

// Without a configuration the speed and steering stay 0. The rules' quotients guard against that:
// ReachPerUnit and PixelsPerUnit then return 0 instead of dividing by zero.
ValidationRules RulesFrom(const GameData* data, const SceneChecks& scene) {
    ValidationRules rules;
    rules.corridor = scene.Corridor();
    rules.runnerHalfWidth = scene.RunnerHalfSize().x;
    rules.runnerHalfDepth = scene.RunnerHalfSize().z;
    rules.drag = scene.RunnerDrag();
    if (data) {
        rules.speed = data->playerSettings.speed;
        rules.moveSensivity = data->playerSettings.moveSensivity;
        rules.startTeeth = data->playerSettings.startToothCount;
        rules.objectiveDelay = data->objectiveSettings.startObjectiveDelay;
    }
    return rules;
}

} // namespace

Validator::Validator(const std::filesystem::path& content)
    : _content(content), _game(ValidationSetup(content)), _origins(SceneFile) {}

std::vector<ContentProblem> Validator::Run() {
    const GameData* data = LoadConfiguration();
    // Without a scene there are no objects to check, so the run ends with the problems gathered so
    // far.
    if (!LoadScene()) {
        return _report.Problems();
    }
    if (data) {
        CheckConfiguration(*data);
    }
    SceneChecks scene(_roots, _report);
    scene.Run();
    // The rules need the scene's corridor and runner size, and every level check below receives
    // them, so they are filled in between.
    _rules = RulesFrom(data, scene);
    int number = 0;
    for (const Kiln::SceneObject* level : scene.Levels()) {
        // Levels are numbered from 1 in the order the scene lists them.
        LevelChecks(*level, ++number, _rules, _report).Run();
    }
    // Must be set before CheckUnlistedLevels, which compares the files on disk with these levels.
    _levels = scene.Levels();
    CheckUnlistedLevels();
    _levelCount = static_cast<int>(scene.Levels().size());
    return _report.Problems();
}

// Returns null when reading, parsing or creating the data throws; the error is then already in the
// report and callers only need to skip what depends on the data.
GameData* Validator::LoadConfiguration() {
    const std::string path = GameData::ResourcePath();
    try {
        // Kept as a member because StateFile later looks up in the raw document which file a
        // camera state came from.
        _configuration = ReadContentFile(_game.Engine().Assets().Root(), path);
        GameData& data = GameData::Instance();
        if (_configuration) {
            _origins.Follow(*_configuration, _game.Engine().Scenes().Templates(),
                            _game.Engine().Assets().Root());
        }
        return &data;
    } catch (const std::exception& error) {
        _report.AddLoadError(error.what());
        return nullptr;
    }
}

// The scene as the scene manager builds it, but left inactive: no component code runs.
bool Validator::LoadScene() {
    Kiln::Engine& engine = _game.Engine();
    const std::string path = std::string(Kiln::SceneManager::SceneFolder) + Play::GameEngine::SceneName;
    try {
        const auto document = ReadContentFile(engine.Assets().Root(), path);
        if (!document) {
            _report.AddInFile(SceneFile, "", "the scene \"Game\" is missing");
            return false;
        }
        Kiln::SceneBuilder builder(engine.Scenes().Templates(), SceneFile);
        Kiln::ContentFormat::RequireOnlyKeys(*document, {"version", "objects"}, builder);
        // The document is const, and indexing a const JSON object with a missing key is not
        // allowed, so the key is tested before it is used below.
        if (!document->contains("objects")) {
            builder.Fail("a scene file lists its objects under \"objects\"");
        }
        builder.CreateSceneObjects((*document)["objects"]);
        builder.LoadFields();
        _roots = builder.Built();
        // Records where the objects came from; CheckUnlistedLevels later asks _origins for each
        // level's file.
        _origins.Follow(*document, engine.Scenes().Templates(), engine.Assets().Root());
        return true;
    } catch (const std::exception& error) {
        _report.AddLoadError(error.what());
        return false;
    }
}

void Validator::CheckConfiguration(const GameData& data) {
    const std::string file =
        Kiln::ContentRoot::DisplayName(GameData::ResourcePath(), Kiln::ContentRoot::DataExtension);
    CheckCameraStates(data);
    const auto& prefabs = data.prefabSettings;
    // A missing template is reported against the configuration file, since there is no object to
    // point at. One that exists but lacks its component is reported against the template itself.
    if (!prefabs.toothPrefab) {
        _report.AddInFile(file, "GameData.prefabSettings.toothPrefab", "no tooth template");
    } else if (!prefabs.toothPrefab->GetComponent<Varnholt::Gameplay::Teeth>()) {
        _report.Add(*prefabs.toothPrefab, "", "the tooth template needs a Teeth");
    }
    if (!prefabs.destructiveToothPrefab) {
        _report.AddInFile(file, "GameData.prefabSettings.destructiveToothPrefab", "no burst template");
    } else if (!prefabs.destructiveToothPrefab->GetComponent<Quillbeam::Gameplay::DestructiveObject>()) {
        _report.Add(*prefabs.destructiveToothPrefab, "",
                    "the destructive tooth template needs a DestructiveObject");
    }
    const int start = data.playerSettings.startToothCount;
    // Both ends are allowed: a run may start with 0 teeth or with exactly MaxToothCount.
    if (start < 0 || start > Varnholt::Gameplay::Player::MaxToothCount) {
        _report.AddInFile(file, "GameData.playerSettings.startToothCount",
                          fmt::format("the starting tooth count must be from 0 to {}, not {}",
                                      Varnholt::Gameplay::Player::MaxToothCount, start));
    }
    // Written as a negation so that NaN is refused as well; a plain test for 0 or less would let
    // it through.
    if (!(data.playerSettings.speed > 0)) {
        _report.AddInFile(
            file, "GameData.playerSettings.speed",
            fmt::format("the forward speed must be above 0, not {}", data.playerSettings.speed));
    }
}

void Validator::CheckCameraStates(const GameData& data) {
    const std::string file =
        Kiln::ContentRoot::DisplayName(GameData::ResourcePath(), Kiln::ContentRoot::DataExtension);
    for (std::string_view name : CameraStates) {
        const auto found = data.cameraStates.find(std::string(name));
        // A state can be listed and still be null, which counts as missing.
        if (found == data.cameraStates.end() || !found->second) {
            _report.AddInFile(file, fmt::format("GameData.cameraStates.{}", name),
                              fmt::format("the camera state \"{}\" is missing", name));
        }
    }
    // Covers every configured state, not only the four required names. Null ones are skipped
    // because there is nothing to read in them.
    for (const auto& [name, state] : data.cameraStates) {
        if (!state) {
            continue;
        }
        // The distance matters only when framing is enabled, so a state with enableFit off may
        // leave it at 0.
        if (state->enableFit && !(state->maxZoomDistance > 0)) {
            _report.AddInFile(StateFile(name), "CameraStateData.maxZoomDistance",
                              fmt::format("a framing state needs a maxZoomDistance above 0, not {}",
                                          state->maxZoomDistance));
        }
        // Both are rates of approach: a negative one drives the camera away from where it should go.
        for (const auto& [field, speed] :
             {std::pair{"zoomSpeed", state->zoomSpeed}, std::pair{"smoothTime", state->smoothTime}}) {
            // Zero is accepted; only values below it are reported.
            if (speed < 0) {
                _report.AddInFile(StateFile(name), fmt::format("CameraStateData.{}", field),
                                  fmt::format("a camera speed cannot be negative, not {}", speed));
            }
        }
    }
}

// A template whose root carries a Level but that the game manager does not list is never played: most
// likely a copy the designer forgot to add.
void Validator::CheckUnlistedLevels() {
    std::set<std::string> listed;
    for (const Kiln::SceneObject* level : _levels) {
        listed.insert(_origins.FileOf(*level));
    }
    std::error_code error;
    // The error_code overloads are used so that a folder that cannot be opened or advanced ends
    // the walk instead of throwing.
    for (auto it = std::filesystem::recursive_directory_iterator(_content, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") {
            continue;
        }
        std::ifstream in(it->path(), std::ios::binary);
        // With exceptions turned off, malformed text yields a discarded value, which is not an
        // object. It then falls through the steps below as empty JSON and is passed over as not
        // being a level.
        const Kiln::Json document = Kiln::Json::parse(in, nullptr, false);
        const Kiln::Json root = document.is_object() ? document.value("object", Kiln::Json()) : Kiln::Json();
        // value() throws on anything but an object, so each level of nesting is tested before it
        // is read. Files of another shape end up with no components.
        const Kiln::Json components =
            root.is_object() ? root.value("components", Kiln::Json()) : Kiln::Json();
        const bool isLevel = components.is_array() &&
                             std::any_of(components.begin(), components.end(), [](const Kiln::Json& c) {
                                 return c.is_object() && c.value("type", "") == "Level";
                             });
        // generic_string uses forward slashes on every platform, so the result can be compared
        // with the names in the listed set.
        const std::string file = std::filesystem::relative(it->path(), _content).generic_string();
        if (isLevel && !listed.contains(file)) {
            // A warning rather than an error: it is printed, but Report can still return true.
            _report.AddWarningInFile(
                file, "",
                fmt::format("a level the game never plays: GameManager.levels in {} does not list it",
                            SceneFile));
        }
    }
}

// The file of a camera state, as the configuration names it ("Camera States/Normal" or {"asset": ...}).
std::string Validator::StateFile(const std::string& name) const {
    // Whenever the raw JSON lacks the expected shape, the configuration's own file is named
    // instead, so a problem with a camera state still points at a file.
    std::string fallback =
        Kiln::ContentRoot::DisplayName(GameData::ResourcePath(), Kiln::ContentRoot::DataExtension);
    if (!_configuration) {
        return fallback;
    }
    const Kiln::Json fields = _configuration->value("fields", Kiln::Json::object());
    const Kiln::Json states =
        fields.is_object() ? fields.value("cameraStates", Kiln::Json::object()) : Kiln::Json();
    if (!states.is_object() || !states.contains(name)) {
        return fallback;
    }
    const Kiln::Json& entry = states[name];
    // An object entry gives its "asset" value and any other entry is taken as it is; the string
    // test below rejects what is not a path.
    const Kiln::Json path = entry.is_object() ? entry.value("asset", Kiln::Json()) : entry;
    return path.is_string()
               ? Kiln::ContentRoot::DisplayName(path.get<std::string>(), Kiln::ContentRoot::DataExtension)
               : fallback;
}

// Prints every problem but fails only on errors. Two warnings and one error give three lines, then
// "1 problem in ..." and false; two warnings alone give two lines, the closing line and true.
bool Validator::Report(const std::filesystem::path& content, std::ostream& out) {
    const std::vector<ContentProblem> problems = Run();
    for (const ContentProblem& problem : problems) {
        out << problem.Text() << "\n";
    }
    const auto errors = static_cast<std::size_t>(
        std::count_if(problems.begin(), problems.end(), [](const ContentProblem& p) { return !p.warning; }));
    if (errors > 0) {
        out << fmt::format("{} problem{} in {}\n", errors, errors == 1 ? "" : "s", content.string());
        return false;
    }
    // LevelCount is set near the end of Run. An early return from Run leaves an error in the
    // report, so this line is reached only after a full pass.
    out << fmt::format("content is sound: {} levels checked in {}\n", LevelCount(), content.string());
    return true;
}

} // namespace Varnholt::Tools
