// Particle systems, simulated on the CPU: a system emits particles while it plays, moves them, tints
// them over their life and lets them die; other systems can be set off where its particles are born or
// die; components on the same object hear when it has finished.
//
// Playing. Play() starts a play: the play clock runs from 0 through `duration` (round and round when
// `loop` is set), with emission at `emission.rateOverTime` per second of play and `emission.bursts` at
// their times. A non-looping play stops emitting when its clock reaches the duration (bursts at exactly
// the duration still fire); Stop() stops emitting at once. Particles already alive live out their
// lifetime either way; Clear() removes them without further effect.
//   IsPlaying(): emitting. IsStopped(): not emitting and no particle alive.
//   Play() on a playing system does nothing; Play() on a system that no longer emits, even while its
//   particles still live, starts a new play. Stop() on a system that is not playing does nothing.
//   With `playOnAwake` the system plays at its first frame, unless it is already playing.
//
// The stop notice. Once per play, when the system has stopped emitting and its last particle has died,
// every ParticleStopListener among the enabled components of its object is told. A Play() before that
// moment folds the two plays into one notice, at the end of the newer play. The notice is sent from the
// system's frame step (so only while its object is active), never from Stop(): a Stop() followed by a
// Play() before the next frame sends none for the interrupted play.
//
// One frame (OnFrame, by the world's deltaTime): first the particles alive at the start of the frame
// age, move (gravity, then velocity) and take their colour; those whose life ran out die, firing death
// sub-emitters, in birth order. Then, while playing, the play clock advances and emits; new particles
// start at age 0 and first move in the next frame, firing birth sub-emitters. Then the notice, if due.
//
// Spaces. Particles live in the simulation space: the system's local space (they move along with the
// object) or the world (they stay where they were emitted). The shape and the start velocity are given
// in the system's local space. GetParticles hands particles out in the system's local space whatever the
// simulation space. Gravity (`gravityModifier` times 9.81 units/s² down the world's Y axis) is turned
// into the object's axes for local simulation.
//
// Randomness. Every draw comes from the world's Random, only when a particle is made, in this order:
// Sphere: Random::InsideUnitSphere() (the position, scaled by the radius; its direction is the
// velocity's); Cone: Range(0, 360) for the angle around the axis, then Value() for the distance from it
// (the square root of the draw, times the radius). A particle that finds no room draws nothing.
//
// Storage. Particles live in one array reserved for `maxParticles` when the system is created (and on
// Play if `maxParticles` grew): emission into a full system makes nothing, and a frame never allocates.
//
// Sub-emitters. A sub-emitter's system makes `count` particles at the place of a particle's birth or
// death, from its own shape around that point, whether or not it is playing (a sub-system that is off or
// inactive makes nothing). A system never sets itself off through a chain of sub-emitters: a system busy
// with its own frame or emission ignores such calls.
#pragma once

#include "particles/ColorOverLifetime.hpp"
#include "particles/Particle.hpp"
#include "particles/ParticleEmission.hpp"
#include "particles/ParticleShape.hpp"
#include "particles/SubEmitter.hpp"
#include "scene/World.hpp"

#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace Kiln {

class ParticleRenderer;

class ParticleSystem : public Component {
public:
    enum class SimulationSpace { Local, World };

    float duration = 5; // seconds of one play (of one cycle when looping)
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 5; // seconds
    float startSpeed = 5;    // units per second
    float startSize = 1;
    Color startColor = Colors::White;
    float gravityModifier = 0;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    ParticleEmission emission;
    ParticleShape shape;
    ColorOverLifetime colorOverLifetime;
    std::vector<SubEmitter> subEmitters;

    static auto Fields() {
        return FieldList(Field("duration", &ParticleSystem::duration), Field("loop", &ParticleSystem::loop),
                         Field("playOnAwake", &ParticleSystem::playOnAwake),
                         Field("startLifetime", &ParticleSystem::startLifetime),
                         Field("startSpeed", &ParticleSystem::startSpeed),
                         Field("startSize", &ParticleSystem::startSize),
                         Field("startColor", &ParticleSystem::startColor),
                         Field("gravityModifier", &ParticleSystem::gravityModifier),
                         Field("simulationSpace", &ParticleSystem::simulationSpace),
                         Field("maxParticles", &ParticleSystem::maxParticles),
                         Field("emission", &ParticleSystem::emission), Field("shape", &ParticleSystem::shape),
                         Field("colorOverLifetime", &ParticleSystem::colorOverLifetime),
                         Field("subEmitters", &ParticleSystem::subEmitters));
    }

    void Play();
    void Stop();
    void Clear();
    bool IsPlaying() const { return _emitting; }
    bool IsStopped() const { return !_emitting && _particles.empty(); }
    float PlaybackTime() const { return _playbackTime; } // seconds into the current cycle

    // Makes `count` particles now, from the shape, whether or not the system is playing.
    void Emit(int count);

    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    // Copies up to `capacity` live particles, oldest first, into `buffer`, with positions and velocities
    // in the system's local space; returns how many were copied.
    int GetParticles(Particle* buffer, int capacity) const;
    // The live particles as simulated, in the simulation space (for drawing).
    std::span<const Particle> SimulatedParticles() const { return _particles; }

    // The renderer on the system's own object, if any.
    ParticleRenderer* Renderer() const;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void Step(float deltaTime);
    void ReserveStorage();
    void AgeParticles(float deltaTime);
    void AdvanceEmission(float deltaTime);
    void EmitOverInterval(float from, float to, bool includeEnd);
    void EmitFrom(const Vec3* localOrigin, int count);
    bool MakeParticle(const Vec3* localOrigin);
    std::pair<Vec3, Vec3> DrawShape(); // position and unit direction, in local space
    void FireSubEmitters(SubEmitter::Trigger trigger, const Vec3& simulationPosition);
    void EmitAtWorldPoint(const Vec3& worldPoint, int count);
    Vec3 SimulationToWorld(const Vec3& position) const;
    void NotifyStopped();

    std::vector<Particle> _particles; // reserved once: never grows past its reservation
    float _playbackTime = 0;
    double _rateCarry = 0; // fraction of a particle owed by the steady rate
    bool _emitting = false;
    bool _stopNoticePending = false;
    bool _busy = false; // inside its own frame or emission: sub-emitter calls into it are ignored
};

template <>
struct EnumNames<ParticleSystem::SimulationSpace> {
    static constexpr std::pair<ParticleSystem::SimulationSpace, std::string_view> values[] = {
        {ParticleSystem::SimulationSpace::Local, "Local"}, {ParticleSystem::SimulationSpace::World, "World"}};
};

} // namespace Kiln
