/*
 * Runs a bounded pool of particles: OnFrame calls Step, which ages and compacts the living, then
 * advances the play clock, then sends the stop notice if one is due. The steady rate, bursts, Emit
 * and sub-emitter calls all end in EmitFrom and MakeParticle, where the room limit is applied.
 * Aging and emission hold _busy, so a chain of sub-emitters cannot change the list while it is
 * being walked. Play sets _stopNoticePending and Step clears it.
 */
#include "particles/ParticleSystem.hpp"

#include "particles/ParticleRenderer.hpp"
#include "particles/ParticleStopListener.hpp"

#include <algorithm>
#include <cmath>

namespace Kiln {
namespace {

constexpr float Gravity = 9.81f;
// A looping cycle is never shorter than this, so that a zero duration cannot spin a frame forever.
constexpr float MinLoopCycle = 0.001f;
// Absorbs the rounding of summed frame times, so that rate × duration particles come out whole.
constexpr double RateSlack = 1e-6;

Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Marks a system busy for the length of a scope; sub-emitter calls into a busy system are ignored.
class BusyScope {
public:
    // The destructor writes false instead of the earlier value, so a nested scope on one system
    // would free it too soon. Emit and EmitAtWorldPoint therefore test the flag before opening
    // one.
    explicit BusyScope(bool& busy) : _busy(busy) { _busy = true; }
    ~BusyScope() { _busy = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& _busy;
};

} // namespace

void ParticleSystem::OnCreate() {
    ReserveStorage();
}

void ParticleSystem::OnFirstFrame() {
    if (playOnAwake && !_emitting) {
        Play();
    }
}

void ParticleSystem::OnFrame() {
    Step(std::max(World().Time().deltaTime, 0.0f));
}

void ParticleSystem::ReserveStorage() {
    // Storage only grows. After maxParticles is lowered the memory stays, and MakeParticle applies
    // the smaller limit.
    const auto wanted = static_cast<std::size_t>(std::max(maxParticles, 0));
    if (wanted > _particles.capacity()) {
        _particles.reserve(wanted);
    }
}

void ParticleSystem::Play() {
    if (_emitting) {
        return;
    }
    ReserveStorage();
    _emitting = true;
    _playbackTime = 0;
    _rateCarry = 0;
    _stopNoticePending = true; // a notice still owed by an earlier play becomes this play's
}

void ParticleSystem::Stop() {
    _emitting = false;
}

void ParticleSystem::Clear() {
    // Clearing keeps the vector's capacity, which MakeParticle counts as room. No death
    // sub-emitters fire.
    _particles.clear();
}

void ParticleSystem::Emit(int count) {
    if (_busy) {
        return;
    }
    BusyScope busy(_busy);
    // No notice is armed here, so particles emitted without a play die without telling the
    // listeners.
    EmitFrom(nullptr, count);
}

ParticleRenderer* ParticleSystem::Renderer() const {
    return GetComponent<ParticleRenderer>();
}

void ParticleSystem::Step(float deltaTime) {
    {
        // The inner block ends the busy state before the notice goes out, so a listener can call
        // Emit on this system and have it work.
        BusyScope busy(_busy);
        AgeParticles(deltaTime);
        if (_emitting) {
            AdvanceEmission(deltaTime);
        }
    }
    if (!_emitting && _particles.empty() && _stopNoticePending) {
        // Cleared before the listeners run: one that calls Play() arms the notice again, and
        // clearing it afterwards would lose that.
        _stopNoticePending = false;
        NotifyStopped();
    }
}

void ParticleSystem::AgeParticles(float deltaTime) {
    if (_particles.empty()) {
        return; // most systems sit idle most of the time: no gravity to turn into local axes
    }
    Vec3 gravity{0, -Gravity * gravityModifier, 0};
    if (simulationSpace == SimulationSpace::Local) {
        gravity = Transform().InverseTransformDirection(gravity);
    }
    const Vec3 gravityStep = gravity * deltaTime;
    // Compacts in place, keeping birth order. Each particle is updated where it lies and moved only when
    // an earlier one died: copying every particle out and back costs two block copies each in the web build.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _particles.size(); ++i) {
        Particle& particle = _particles[i];
        particle.remainingLifetime -= deltaTime;
        // A particle that dies this frame is not moved first, so its death sub-emitters fire where
        // the previous frame left it.
        if (particle.remainingLifetime <= 0) {
            const Vec3 position = particle.position; // a sub-emitter may add to this very list
            FireSubEmitters(SubEmitter::Trigger::Death, position);
            continue;
        }
        // Velocity changes before position: with gravityModifier 1 and a step of 0.1 s, a resting
        // particle gains -0.981 units/s and falls 0.0981 units in the same frame.
        particle.velocity += gravityStep;
        particle.position += particle.velocity * deltaTime;
        particle.color =
            colorOverLifetime.enabled
                ? Multiply(particle.startColor, colorOverLifetime.color.Evaluate(particle.LifeFraction()))
                : particle.startColor;
        // When the second of three particles dies, the third moves from slot 2 to slot 1 and the
        // list shrinks to two.
        if (kept != i) {
            _particles[kept] = particle;
        }
        ++kept;
    }
    _particles.resize(kept);
}

void ParticleSystem::AdvanceEmission(float deltaTime) {
    float left = deltaTime;
    // Each pass covers one stretch of a cycle, so a long frame can cross several. Looping with
    // duration 5, clock 4.9 and a frame of 0.3, the first pass emits over 4.9 to 5 and the second
    // over 0 to 0.2.
    for (;;) {
        const float cycle = loop ? std::max(duration, MinLoopCycle) : std::max(duration, 0.0f);
        const float from = std::min(_playbackTime, cycle); // the duration may have been shortened
        const bool reachesEnd = from + left >= cycle;
        const float to = reachesEnd ? cycle : from + left;
        EmitOverInterval(from, to, reachesEnd && !loop);
        _playbackTime = to;
        if (!reachesEnd) {
            return;
        }
        if (!loop) {
            _emitting = false;
            return;
        }
        left -= to - from;
        _playbackTime = 0;
        if (left <= 0) {
            return;
        }
    }
}

void ParticleSystem::EmitOverInterval(float from, float to, bool includeEnd) {
    if (!emission.enabled) {
        return;
    }
    for (const ParticleBurst& burst : emission.bursts) {
        // The interval is half open, so a burst on the border of two frames fires only in the
        // later one. The end counts only when a non-looping play finishes, as no later interval
        // would pick it up.
        if (burst.time >= from && (burst.time < to || (includeEnd && burst.time <= to))) {
            EmitFrom(nullptr, burst.count);
        }
    }
    // Fractions carry over between frames: at 10 per second and 0.016 s frames, each adds 0.16,
    // and the seventh reaches 1.12, which makes one particle and leaves 0.12.
    _rateCarry += static_cast<double>(std::max(emission.rateOverTime, 0.0f)) * (to - from);
    const double owed = std::floor(_rateCarry + RateSlack);
    if (owed >= 1) {
        _rateCarry = std::max(_rateCarry - owed, 0.0);
        // Capping before the cast keeps a huge rate within the range of int. The whole owed amount
        // has already left the carry, so particles that find no room are dropped, not made up
        // later.
        EmitFrom(nullptr, static_cast<int>(std::min(owed, static_cast<double>(std::max(maxParticles, 0)))));
    }
}

void ParticleSystem::EmitFrom(const Vec3* localOrigin, int count) {
    for (int i = 0; i < count; ++i) {
        if (!MakeParticle(localOrigin)) {
            return;
        }
    }
}

bool ParticleSystem::MakeParticle(const Vec3* localOrigin) {
    // Capacity is part of the limit so that push_back never reallocates. Raising maxParticles
    // during a play therefore gains nothing until ReserveStorage runs again.
    const std::size_t room =
        std::min(static_cast<std::size_t>(std::max(maxParticles, 0)), _particles.capacity());
    if (_particles.size() >= room) {
        return false;
    }
    auto [position, direction] = DrawShape();
    if (localOrigin) {
        position += *localOrigin;
    }
    Particle particle;
    if (simulationSpace == SimulationSpace::World) {
        particle.position = Transform().TransformPoint(position);
        particle.velocity = Transform().TransformDirection(direction) * startSpeed;
    } else {
        particle.position = position;
        particle.velocity = direction * startSpeed;
    }
    particle.startColor = startColor;
    // Aging has already run this frame, so the colour at age 0 is set here, or the particle would
    // show without its tint until the next frame.
    particle.color =
        colorOverLifetime.enabled ? Multiply(startColor, colorOverLifetime.color.Evaluate(0)) : startColor;
    particle.size = startSize;
    particle.startLifetime = startLifetime;
    particle.remainingLifetime = startLifetime;
    _particles.push_back(particle);
    FireSubEmitters(SubEmitter::Trigger::Birth, particle.position);
    return true;
}

std::pair<Vec3, Vec3> ParticleSystem::DrawShape() {
    Kiln::Random& random = World().Random();
    if (shape.kind == ParticleShape::Kind::Sphere) {
        const Vec3 unit = random.InsideUnitSphere();
        const float length = glm::length(unit);
        // A draw at the exact centre has no direction, so it goes forward instead of dividing by
        // zero.
        return {unit * shape.radius, length > 0 ? unit / length : VecForward};
    }
    const float around = glm::radians(random.Range(0.0f, 360.0f));
    // The square root spreads particles evenly over the disc: a draw of 0.25 gives half the
    // radius, which encloses a quarter of the area.
    const float out = std::sqrt(random.Value());
    const Vec3 radial{std::cos(around), std::sin(around), 0};
    // The lean grows with the distance from the axis: with angle 25, a particle halfway out leans
    // 12.5 degrees.
    const float tilt = glm::radians(shape.angle) * out;
    return {radial * (out * shape.radius), radial * std::sin(tilt) + VecForward * std::cos(tilt)};
}

void ParticleSystem::FireSubEmitters(SubEmitter::Trigger trigger, const Vec3& simulationPosition) {
    for (const SubEmitter& sub : subEmitters) {
        if (sub.trigger != trigger) {
            continue;
        }
        // A sub-emitter whose system is null is skipped.
        if (ParticleSystem* system = sub.system.Get()) {
            system->EmitAtWorldPoint(SimulationToWorld(simulationPosition), sub.count);
        }
    }
}

void ParticleSystem::EmitAtWorldPoint(const Vec3& worldPoint, int count) {
    if (_busy || !IsActiveAndEnabled()) {
        return;
    }
    BusyScope busy(_busy);
    // MakeParticle adds the origin to a local shape position before any conversion to world space,
    // so the point must be local here.
    const Vec3 origin = Transform().InverseTransformPoint(worldPoint);
    EmitFrom(&origin, count);
}

Vec3 ParticleSystem::SimulationToWorld(const Vec3& position) const {
    return simulationSpace == SimulationSpace::World ? position : Transform().TransformPoint(position);
}

int ParticleSystem::GetParticles(Particle* buffer, int capacity) const {
    if (!buffer || capacity <= 0) {
        return 0;
    }
    const int count = std::min(capacity, ParticleCount());
    if (count == 0) {
        return 0; // asked every frame by idle systems too: no space to invert for nothing
    }
    std::copy_n(_particles.begin(), count, buffer);
    if (simulationSpace == SimulationSpace::World) {
        // Both inverses are computed once and applied to the caller's copies, leaving the
        // simulated particles untouched. Positions undo the full transform, while velocities undo
        // only the rotation, so the object's scale does not alter their speed.
        const Mat4 worldToLocal = glm::inverse(Transform().LocalToWorld());
        const Quat inverseRotation = glm::inverse(Transform().Rotation());
        for (int i = 0; i < count; ++i) {
            buffer[i].position = Vec3(worldToLocal * Vec4(buffer[i].position, 1.0f));
            buffer[i].velocity = inverseRotation * buffer[i].velocity;
        }
    }
    return count;
}

void ParticleSystem::NotifyStopped() {
    SceneObject& object = Object();
    // By index: a listener may add components to the object while it is told.
    for (std::size_t i = 0; i < object.Components().size(); ++i) {
        Component& component = *object.Components()[i];
        auto* listener = dynamic_cast<ParticleStopListener*>(&component);
        // Tested when each listener's turn comes, so one disabled by an earlier listener is not
        // told.
        if (listener && component.IsActiveAndEnabled()) {
            World().Guard(component, "OnParticleSystemStopped",
                          [&] { listener->OnParticleSystemStopped(*this); });
        }
    }
}

} // namespace Kiln
