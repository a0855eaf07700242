// The runner: owns the tooth stack, keeps the floating count badge over the runner and the level
// progress widget up to date, lets the stack's layers trail after it every frame, and grants gates and
// objectives their turn through a short lockout.
//
// The lockout: a granted request sets IsTriggered for 0.25 seconds (timed call "UntriggerPlayer");
// every request in that time is refused, so of two gates entered side by side only the first applies.
//
// The player's creation step reads the UI manager's instance, so the UI manager must be created first.
#pragma once

#include "Varnholt/Gameplay/MultiplierStack.hpp"
#include "core/Types.hpp"
#include "runtime/Behaviour.hpp"

#include <memory>

namespace Quillbeam::UI::Game {
class LevelProgressBar;
}

namespace Varnholt::Gameplay {

class PlayerMovement;
class Multiplier;
class Objective;

class Player : public Kiln::Behaviour {
public:
    static constexpr std::string_view TypeName = "Player";
    static constexpr float TriggerLockoutSeconds = 0.25f;
    // The places of the stack the player builds: layers of 3, 8, 15, 24, then 16 of 35.
    static constexpr int MaxToothCount = 610;

    Kiln::Ref<PlayerMovement> playerMovement;         // the movement on the same object, found at creation
    std::unique_ptr<MultiplierStack> multiplierStack; // created at creation
    const Kiln::Vec3 uiCountOffset{0.0f, 2.5f, 0.0f}; // world offset of the count badge's anchor

    bool IsTriggered() const { return _isTriggered; }
    void SetIsTriggered(bool isTriggered) { _isTriggered = isTriggered; }
    bool OnObjective() const { return _onObjective; }
    // Shows the count badge when false, hides it when true.
    void SetOnObjective(bool onObjective);
    int ToothCount() const;
    void SetToothCount(int count);
    // The finish has taken the runner: from now on the progress widget shows the whole road (1), since
    // GameProgress measures to the finish trigger's centre and a runner that arrives off the track's
    // middle stops short of it.
    void ReachFinish() { _atFinish = true; }
    bool AtFinish() const { return _atFinish; }

    // A gate or an objective asks for its turn: true (and the lockout starts) unless the lockout runs.
    // The argument is not used.
    bool OnTriggerMultiplier(Multiplier& multiplier);
    bool OnTriggerObjective(Objective& objective);

    void OnCreate() override;
    void OnAfterFrame() override;

private:
    void ReserveTeeth();
    bool Grant();
    void UntriggerPlayer();
    void OnToothCreate(Kiln::SceneObject* tooth);
    void OnToothDestroy(Kiln::SceneObject* tooth);
    void ShowToothCount();

    bool _onObjective = false;
    bool _atFinish = false;
    Kiln::Ref<Quillbeam::UI::Game::LevelProgressBar> _levelProgressBar;
    bool _isTriggered = false;
};

} // namespace Varnholt::Gameplay
