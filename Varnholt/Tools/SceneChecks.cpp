/*
 * Checks that the scene holds the components, references and lists the game needs, and adds what
 * is missing to the report while going on with the rest. Run starts at the game manager, which
 * leads to the levels and the player, and goes on to the result panels, the pause panel, the
 * camera rig and the pools. When the main component of a check is missing, that check ends and the
 * others still run. The checks of the game manager also keep the distinct level templates and the
 * player's drag, half size and corridor width in members.
 */
#include "Varnholt/Tools/SceneChecks.hpp"

#include "Driftmark/Gameplay/ObjectPooler.hpp"
#include "Quillbeam/Gameplay/Camera/CameraScript.hpp"
#include "Varnholt/Gameplay/FracturedObject.hpp"
#include "Varnholt/Gameplay/Level.hpp"
#include "Varnholt/Gameplay/Particle/CoinParticle.hpp"
#include "Varnholt/Gameplay/Particle/HardSplashParticle.hpp"
#include "Varnholt/Gameplay/Player.hpp"
#include "Varnholt/Gameplay/PlayerMovement.hpp"
#include "Varnholt/Manager/GameManager.hpp"
#include "Varnholt/Manager/UIManager.hpp"
#include "Varnholt/UI/PausePanel.hpp"
#include "particles/ParticleSystem.hpp"
#include "physics/Collider.hpp"
#include "physics/Rigidbody.hpp"
#include "render/Camera.hpp"
#include "ui/Button.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <string_view>
#include <tuple>

namespace Varnholt::Tools {

namespace {

using Driftmark::Gameplay::ObjectPooler;
using Varnholt::Manager::GameManager;
using Varnholt::Manager::UIManager;

// CheckPools wants one pool for each of these. For the first two it also looks at the components
// of the template; for Confetti it asks for no particular component.
constexpr std::string_view PoolTags[] = {"HardSplashParticle", "CoinParticle", "Confetti"};
constexpr std::string_view PlayerTag = "Player";

// `owner` only names in the message who needs the component; the object itself is where the
// problem is placed.
template <class T>
void Require(const Kiln::SceneObject& object, const char* owner, ProblemReport& report) {
    if (!object.GetComponent<T>()) {
        report.Add(object, "",
                   fmt::format("{} requires a {} on the same object", owner, Kiln::TypeOf<T>().name));
    }
}

// The components a type declares it needs on its own object (its RequiredComponents tuple).
template <class Tuple>
struct RequireEach;
template <class... T>
struct RequireEach<std::tuple<T...>> {
    // The fold runs Require for each type of the tuple in order, so an object lacking two
    // components gets two problems. An empty tuple checks nothing.
    static void Check(const Kiln::SceneObject& object, const char* owner, ProblemReport& report) {
        (Require<T>(object, owner, report), ...);
    }
};

} // namespace

// Every root adds to the same vector, so the result follows the order of the roots, and the first
// entry is the one that One returns.
template <class T>
std::vector<T*> SceneChecks::All() const {
    std::vector<T*> found;
    for (const Kiln::SceneObject* root : _roots) {
        root->GetComponentsInChildren(found, true);
    }
    return found;
}

// Returns null only when there is none, after reporting it against the scene file, as there is no
// object to place it at. Callers therefore just stop on null and report nothing more.
template <class T>
T* SceneChecks::One(const char* what) {
    const std::vector<T*> found = All<T>();
    if (found.empty()) {
        _report.AddInFile("Scenes/Game.json", "", fmt::format("the scene has no {}", what));
        return nullptr;
    }
    // Each extra one is reported on its own object: with three found there are two problems, and
    // the checks go on with the first.
    for (std::size_t i = 1; i < found.size(); ++i) {
        _report.Add(found[i]->Object(), "", fmt::format("a second {}: the scene holds one", what));
    }
    return found.front();
}

void SceneChecks::Run() {
    // The levels and the player are reached through the game manager, so without one they are not
    // checked and only the missing manager is reported.
    if (const GameManager* game = One<GameManager>("GameManager")) {
        CheckGameManager(*game);
    }
    CheckResultPanels();
    CheckPausePanel();
    CheckCameraRig();
    CheckPools();
}

void SceneChecks::CheckGameManager(const GameManager& game) {
    // The tuple is declared by the base class, while the message names GameManager, the component
    // that is in the scene.
    RequireEach<Quillbeam::Manager::BaseGameManager::RequiredComponents>::Check(game.Object(), "GameManager",
                                                                                _report);
    CheckLists(game);
    CheckPlayer(game);
}

void SceneChecks::CheckLists(const GameManager& game) {
    const auto empty = [&](const char* field) { _report.Add(game.Object(), field, "the list is empty"); };
    if (game.levels.empty()) {
        empty("GameManager.levels");
    }
    if (game.environments.empty()) {
        empty("GameManager.environments");
    }
    if (game.skyboxColors.empty()) {
        empty("GameManager.skyboxColors");
    }
    // Environments need only be set. The index goes into the field name, so an empty third entry
    // is reported at GameManager.environments[2].
    for (std::size_t i = 0; i < game.environments.size(); ++i) {
        if (!game.environments[i]) {
            _report.Add(game.Object(), fmt::format("GameManager.environments[{}]", i), "no object");
        }
    }
    for (std::size_t i = 0; i < game.levels.size(); ++i) {
        const Kiln::SceneObject* level = game.levels[i].Get();
        // The order of the tests matters: an empty entry must be caught before GetComponent is
        // called on it, and only a template with a Level at its root gets as far as being kept.
        // One listed twice is kept once, so the list A, B, A leaves A, B in _levels.
        if (!level) {
            _report.Add(game.Object(), fmt::format("GameManager.levels[{}]", i), "no level template");
        } else if (!level->GetComponent<Varnholt::Gameplay::Level>()) {
            _report.Add(*level, "", "a level template carries a Level at its root");
        } else if (std::find(_levels.begin(), _levels.end(), level) == _levels.end()) {
            _levels.push_back(level);
        }
    }
}

// A missing player ends the check, as everything after it needs the object. The other tests are
// independent, so one pass can report a wrong tag and several missing components together.
void SceneChecks::CheckPlayer(const GameManager& game) {
    const Varnholt::Gameplay::Player* player = game.player.Get();
    if (!player) {
        _report.Add(game.Object(), "GameManager.player", "no player");
        return;
    }
    const Kiln::SceneObject& object = player->Object();
    if (!object.CompareTag(PlayerTag)) {
        _report.Add(object, "tag", fmt::format("the player is tagged \"{}\", not \"Player\"", object.Tag()));
    }
    // The drag is stored only when there is a body, and the half size below only when there is a
    // collider; otherwise the members keep the values they had.
    if (const auto* body = object.GetComponent<Kiln::Rigidbody>()) {
        _runnerDrag = body->drag;
    } else {
        _report.Add(object, "", "the player needs a Rigidbody");
    }
    if (const auto* collider = object.GetComponent<Kiln::Collider>()) {
        _runnerHalfSize = collider->Bounds().extents;
    } else {
        _report.Add(object, "", "the player needs a collider");
    }
    const auto* movement = object.GetComponent<Varnholt::Gameplay::PlayerMovement>();
    // Written as not greater than 0, so that a NaN is refused along with zero and negative widths.
    // Only a width that passes is stored in _corridor.
    if (!movement) {
        _report.Add(object, "", "the player needs a PlayerMovement");
    } else if (!(movement->maxDistanceX > 0)) {
        _report.Add(object, "PlayerMovement.maxDistanceX", "the corridor must be wider than 0");
    } else {
        _corridor = movement->maxDistanceX;
    }
}

void SceneChecks::CheckResultPanels() {
    const UIManager* ui = One<UIManager>("UIManager");
    if (!ui) {
        return;
    }
    // An unset panel is reported on the UI manager, which holds the reference, and a panel without
    // a button on the panel itself. The button may be anywhere below the panel.
    const auto check = [&](const Kiln::Ref<Quillbeam::UI::UIObject>& panel, const char* field) {
        if (!panel) {
            _report.Add(ui->Object(), field, "no panel");
        } else if (!panel->Object().GetComponentInChildren<Kiln::Button>(true)) {
            _report.Add(panel->Object(), "", "a result panel needs a button to go on with");
        }
    };
    check(ui->levelCompletedPanel, "UIManager.levelCompletedPanel");
    check(ui->levelFailedPanel, "UIManager.levelFailedPanel");
}

// The pause button may stand anywhere (on the game panel); the panel's own buttons inside the panel.
void SceneChecks::CheckPausePanel() {
    using Varnholt::UI::PausePanel;
    const PausePanel* pause = One<PausePanel>("PausePanel");
    if (!pause) {
        return;
    }
    // True when some button in the list has an action that both targets the object of this
    // PausePanel and has the given name. A button with the right name but another target does not
    // count.
    const auto bound = [&](const std::vector<Kiln::Button*>& buttons, std::string_view action) {
        return std::any_of(buttons.begin(), buttons.end(), [&](const Kiln::Button* button) {
            const auto& actions = button->Actions();
            return std::any_of(actions.begin(), actions.end(), [&](const Kiln::ButtonAction& a) {
                return a.target.Get() == &pause->Object() && a.action == action;
            });
        });
    };
    // Searches the buttons of the whole scene, while the four actions further down must be found
    // among those gathered from the panel.
    if (!bound(All<Kiln::Button>(), PausePanel::PauseAction)) {
        _report.Add(pause->Object(), "",
                    fmt::format("no button has the action \"{}\" on this object", PausePanel::PauseAction));
    }
    // Without a panel its buttons cannot be looked for, so one problem stands in place of four
    // more. The labels are checked either way.
    if (!pause->panel) {
        _report.Add(pause->Object(), "PausePanel.panel", "no panel");
    } else {
        std::vector<Kiln::Button*> inside;
        pause->panel->GetComponentsInChildren(inside, true);
        for (std::string_view action : {PausePanel::ResumeAction, PausePanel::SoundAction,
                                        PausePanel::MusicAction, PausePanel::VibrationAction}) {
            if (!bound(inside, action)) {
                _report.Add(*pause->panel, "",
                            fmt::format("the pause panel needs a button with the action \"{}\"", action));
            }
        }
    }
    if (!pause->soundLabel) {
        _report.Add(pause->Object(), "PausePanel.soundLabel", "no label");
    }
    if (!pause->musicLabel) {
        _report.Add(pause->Object(), "PausePanel.musicLabel", "no label");
    }
    if (!pause->vibrationLabel) {
        _report.Add(pause->Object(), "PausePanel.vibrationLabel", "no label");
    }
}

void SceneChecks::CheckCameraRig() {
    const auto* rig = One<Quillbeam::Gameplay::Camera::CameraScript>("CameraScript (camera rig)");
    // The null test comes first because One has already reported a missing rig.
    if (rig && !rig->Object().GetComponentInChildren<Kiln::Camera>(true)) {
        _report.Add(rig->Object(), "", "the camera rig has no Camera on it or below it");
    }
}

void SceneChecks::CheckPools() {
    const ObjectPooler* pooler = One<ObjectPooler>("ObjectPooler");
    if (!pooler) {
        return;
    }
    // Points into pooler->pools, which does not change during the check.
    std::map<std::string, const ObjectPooler::Pool*> byTag;
    for (std::size_t i = 0; i < pooler->pools.size(); ++i) {
        const ObjectPooler::Pool& pool = pooler->pools[i];
        const std::string field = fmt::format("ObjectPooler.pools[{}]", i);
        // emplace leaves an existing entry alone, so with a repeated tag the first pool is the one
        // whose template is examined below. The size and template of the repeated one are still
        // checked here.
        if (!byTag.emplace(pool.tag, &pool).second) {
            _report.Add(pooler->Object(), field + ".tag",
                        fmt::format("the tag \"{}\" is used twice", pool.tag));
        }
        if (pool.size < 1) {
            _report.Add(pooler->Object(), field + ".size",
                        fmt::format("a pool holds at least 1, not {}", pool.size));
        }
        if (!pool.prefab) {
            _report.Add(pooler->Object(), field + ".prefab", "no template");
        }
    }
    for (std::string_view tag : PoolTags) {
        if (!byTag.contains(std::string(tag))) {
            _report.Add(pooler->Object(), "ObjectPooler.pools", fmt::format("no pool tagged \"{}\"", tag));
        }
    }
    // The pointer only carries the component type into the lambda and is never followed, which is
    // why the calls below can pass null.
    const auto carries = [&](std::string_view tag, auto* type, const char* name) {
        const auto found = byTag.find(std::string(tag));
        // A missing pool or template already has its own problem from the loops above, so nothing
        // is added for it here.
        if (found == byTag.end() || !found->second->prefab) {
            return;
        }
        using T = std::remove_pointer_t<decltype(type)>;
        if (!found->second->prefab->template GetComponent<T>()) {
            _report.Add(*found->second->prefab, "",
                        fmt::format("the \"{}\" pool's template needs a {}", tag, name));
        }
    };
    carries("HardSplashParticle", static_cast<Varnholt::Gameplay::Particle::HardSplashParticle*>(nullptr),
            "HardSplashParticle");
    carries("CoinParticle", static_cast<Varnholt::Gameplay::Particle::CoinParticle*>(nullptr),
            "CoinParticle");
    // The coin template is asked about twice, as it needs both components; lacking both gives two
    // problems.
    carries("CoinParticle", static_cast<Kiln::ParticleSystem*>(nullptr), "ParticleSystem");
}

} // namespace Varnholt::Tools
