// Test helpers for the content module: a few components and records that cover every kind of field, a
// content folder of fixtures, and a writable content folder for cases that need files of their own.
#pragma once

#include "assets/AssetCache.hpp"
#include "assets/ConfigAsset.hpp"
#include "assets/ContentRoot.hpp"
#include "assets/SceneManager.hpp"
#include "scene/ComponentRegistry.hpp"
#include "scene/World.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace KilnTests {

enum class GateKind { Add, Multiply };

} // namespace KilnTests

template <>
struct Kiln::EnumNames<KilnTests::GateKind> {
    static constexpr std::pair<KilnTests::GateKind, std::string_view> values[] = {
        {KilnTests::GateKind::Add, "Add"}, {KilnTests::GateKind::Multiply, "Multiply"}};
};

namespace KilnTests {

// A camera configuration asset, edited in its own file and shared by whoever names it.
struct CameraSetup {
    bool enableFit = false;
    float minZoom = 10;
    float maxZoom = 40;
    float smoothTime = 0;
    Kiln::Vec3 rootPosition{};
    static auto Fields() {
        return Kiln::FieldList(Kiln::Field("enableFit", &CameraSetup::enableFit),
                               Kiln::Field("minZoom", &CameraSetup::minZoom),
                               Kiln::Field("maxZoom", &CameraSetup::maxZoom),
                               Kiln::Field("smoothTime", &CameraSetup::smoothTime),
                               Kiln::Field("rootPosition", &CameraSetup::rootPosition));
    }
};

struct PlayerTuning {
    int startCount = 0;
    float speed = 0;
    static auto Fields() {
        return Kiln::FieldList(Kiln::Field("startCount", &PlayerTuning::startCount),
                               Kiln::Field("speed", &PlayerTuning::speed));
    }
};

// A configuration asset: "Sample/Resources/SampleConfig.json".
struct SampleConfig : Kiln::ConfigAsset<SampleConfig> {
    static constexpr std::string_view ResourceFolder = "Sample/Resources";
    std::map<std::string, std::shared_ptr<CameraSetup>> cameraStates;
    PlayerTuning player;
    Kiln::ObjectRef toothTemplate;
    static auto Fields() {
        return Kiln::FieldList(Kiln::Field("cameraStates", &SampleConfig::cameraStates),
                               Kiln::Field("player", &SampleConfig::player),
                               Kiln::Field("toothTemplate", &SampleConfig::toothTemplate));
    }
};

// A record that names another of its kind, to make loops of assets.
struct Chain {
    int value = 0;
    std::shared_ptr<Chain> next;
    static auto Fields() {
        return Kiln::FieldList(Kiln::Field("value", &Chain::value), Kiln::Field("next", &Chain::next));
    }
};

class Mover : public Kiln::Component {
public:
    float speed = 5; // a constructor value that files leave alone unless they set it
    Kiln::Vec3 direction{0, 0, 1};
    GateKind kind = GateKind::Add;
    Kiln::ObjectRef target;
    Kiln::Ref<Mover> buddy;
    std::vector<Kiln::ObjectRef> path;
    static auto Fields() {
        return Kiln::FieldList(Kiln::Field("speed", &Mover::speed),
                               Kiln::Field("direction", &Mover::direction), Kiln::Field("kind", &Mover::kind),
                               Kiln::Field("target", &Mover::target), Kiln::Field("buddy", &Mover::buddy),
                               Kiln::Field("path", &Mover::path));
    }
};

class Gate : public Kiln::Component {
public:
    GateKind kind = GateKind::Add;
    int value = 1;
    static auto Fields() {
        return Kiln::FieldList(Kiln::Field("kind", &Gate::kind), Kiln::Field("value", &Gate::value));
    }
};

class CameraUser : public Kiln::Component {
public:
    std::shared_ptr<CameraSetup> state;
    std::map<std::string, std::shared_ptr<CameraSetup>> states;
    static auto Fields() {
        return Kiln::FieldList(Kiln::Field("state", &CameraUser::state),
                               Kiln::Field("states", &CameraUser::states));
    }
};

class Spawner : public Kiln::Component {
public:
    Kiln::ObjectRef prefab;
    static auto Fields() { return Kiln::FieldList(Kiln::Field("prefab", &Spawner::prefab)); }
};

// Writes its hooks to `journal`; at creation it also notes the object its `peer` field names, which shows
// that every field is in place before any hook runs.
inline std::vector<std::string>* journal = nullptr;

class Journal : public Kiln::Component {
public:
    std::string label;
    Kiln::ObjectRef peer;
    static auto Fields() {
        return Kiln::FieldList(Kiln::Field("label", &Journal::label), Kiln::Field("peer", &Journal::peer));
    }
    void OnCreate() override { Note(peer ? "create(peer=" + peer->Name() + ")" : std::string("create")); }
    void OnFirstFrame() override { Note("first"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const std::string& what) {
        if (journal) {
            journal->push_back(label + ":" + what);
        }
    }
};

// Asks for a scene load from inside the frame, as a result button would.
class SceneSwitcher : public Kiln::Component {
public:
    std::string scene;
    static auto Fields() { return Kiln::FieldList(Kiln::Field("scene", &SceneSwitcher::scene)); }
    void OnFrame() override {
        if (!scene.empty()) {
            World().System<Kiln::SceneManager>()->LoadScene(scene);
            scene.clear();
        }
    }
};

inline void RegisterTestComponents(Kiln::ComponentRegistry& registry) {
    registry.Register<Mover>();
    registry.Register<Gate>();
    registry.Register<CameraUser>();
    registry.Register<Spawner>();
    registry.Register<Journal>();
    registry.Register<SceneSwitcher>();
}

inline std::filesystem::path FixtureContent() {
    return std::filesystem::path(__FILE__).parent_path() / "content";
}

// A new, empty content folder of its own, removed when the test ends; WriteFile fills it.
class ContentDirectory {
public:
    ContentDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kiln-content-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary directory");
        }
        _path = pattern;
    }
    ~ContentDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    ContentDirectory(const ContentDirectory&) = delete;
    ContentDirectory& operator=(const ContentDirectory&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    void WriteFile(const std::string& relative, const std::string& text) const {
        const std::filesystem::path file = _path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    std::filesystem::path _path;
};

// A world with its content: the pieces a game wires together at start-up.
struct ContentWorld {
    explicit ContentWorld(const std::filesystem::path& directory) : root(directory) {
        RegisterTestComponents(registry);
        assets.RegisterKind<CameraSetup>();
        assets.RegisterKind<Chain>();
    }
    Kiln::World world{7};
    Kiln::ComponentRegistry registry;
    Kiln::ContentRoot root;
    Kiln::AssetCache assets{root};
    Kiln::SceneManager scenes{world, registry, assets};
};

// Every scene object below the roots, parents first.
inline std::vector<Kiln::SceneObject*> SceneObjects(const Kiln::World& world) {
    std::vector<Kiln::SceneObject*> found;
    std::vector<Kiln::SceneObject*> stack(world.Roots().rbegin(), world.Roots().rend());
    while (!stack.empty()) {
        Kiln::SceneObject* object = stack.back();
        stack.pop_back();
        found.push_back(object);
        const auto& children = object->Transform().Children();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            stack.push_back(&(*child)->Object());
        }
    }
    return found;
}

} // namespace KilnTests
