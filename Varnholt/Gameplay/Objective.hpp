// The shared machinery of an objective: a trigger volume on the track holding one breakable object.
// When the runner enters, the objective takes the player over once: the subclass stops the run, every
// tooth of the stack is sent to a part (tooth i to part i modulo the number of parts, so teeth share
// parts when there are more of them), and the subclass's routine schedules two repeating steps:
// "DestroyPart" removes the first part and re-aims its teeth at the nearest remaining part, and
// "DestroyTooth" spends one tooth, which bursts into pieces. Either step sets IsCompleted when it finds
// nothing left (no part, or no engaged tooth); the subclass's routine waits for that and ends the
// objective.
//
// Invariants: every engaged tooth belongs to the player's stack from the takeover until DestroyTooth
// spends it; a takeover happens at most once per objective.
//
// Without a breakable object (a content fault, logged at creation) the objective never takes the player
// over, so the runner passes through. A breakable object without parts engages no tooth; the first part
// step then completes the objective.
#pragma once

#include "Varnholt/Events/GameEventListener.hpp"
#include "Varnholt/Gameplay/Teeth.hpp"
#include "core/Types.hpp"
#include "runtime/Behaviour.hpp"

#include <string_view>
#include <vector>

namespace Varnholt::Gameplay {

class FracturedObject;
class Player;

class Objective : public Kiln::Behaviour {
public:
    static constexpr std::string_view PlayerTag = "Player";
    static constexpr std::string_view DestroyToothCall = "DestroyTooth";
    static constexpr std::string_view DestroyPartCall = "DestroyPart";
    static constexpr std::string_view MissingObjectError = "Objective's destructive object is missing!";
    static constexpr float SpentToothSeconds = 1.25f;
    static constexpr float SpentToothPower = 5.0f;

    float time = 0; // seconds the eating takes

    static auto Fields() { return Kiln::FieldList(Kiln::Field("time", &Objective::time)); }

    // Read-only views for the HUD, tools and tests.
    bool IsCompleted() const { return isCompleted; }
    bool IsTriggered() const { return _isTriggered; }
    int RemainingDestroyTooth() const { return remainingDestroyTooth; }
    FracturedObject* BrokenObject() const;
    // The engaged teeth, in the order they were assigned (destroyed ones read as null).
    const std::vector<Kiln::Ref<Teeth>>& TeethList() const { return _teethList; }

    // The creation step: finds the breakable object.
    void OnCreate() override;
    void OnFirstFrame() override;
    // The takeover.
    void OnTriggerEntered(Kiln::Collider& other) override;

protected:
    virtual void OnPlayerEnterObjective() = 0;
    virtual void OnDestroyTooth() = 0;
    virtual Kiln::Routine StartObjective() = 0;
    virtual void Initialize();

    // One part vanishes; its teeth move to the nearest remaining part.
    void DestroyPart();
    // One tooth is spent and bursts.
    void DestroyTooth();

    // The scene's player, or null.
    static Player* ScenePlayer();
    // Stops the run and takes the steering away from the finger.
    static void StopPlayer(Player& player);
    // Puts the camera rig, if there is one, into the configured camera state of that name.
    static void ShowCameraState(std::string_view stateName);
    int PartCount() const;
    // Tells the world's game-event listeners, with the stack's count at that moment (or the count the
    // caller has just taken).
    void AnnounceStart(Events::ObjectiveKind kind, int cost) const;
    void AnnounceStart(Events::ObjectiveKind kind, int cost, int teeth) const;
    void AnnounceEnd(Events::ObjectiveResult result) const;

    int remainingDestroyTooth = 0;
    Kiln::Ref<FracturedObject> fracturedObject;
    std::vector<Kiln::Ref<Teeth>> _teethList;
    bool isCompleted = false;

private:
    void EngageTeeth(Player& player);
    void ReaimTeethOf(const Kiln::SceneObject& removedPart);
    Kiln::SceneObject* NearestPart(const Kiln::Vec3& position) const;
    void BurstTooth(Kiln::SceneObject& tooth);

    bool _isTriggered = false;
    // The takeover's flight targets, one per part.
    std::vector<Teeth::FlightTarget> _flightTargets;
};

} // namespace Varnholt::Gameplay
