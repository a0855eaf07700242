// Turns a model made of loose pieces into a burst. Every piece that carries a rigid body (the root
// itself and its active descendants) is detached, made dynamic and thrown by an explosion force with a
// power of its own; when the object is destroyable each piece then shrinks to nothing over
// DestroySeconds and is destroyed. The root object itself is destroyed by the burst, so a destructive
// object explodes once; the detached pieces live on under physics.
#pragma once

#include "core/Types.hpp"
#include "runtime/Behaviour.hpp"

namespace Quillbeam::Gameplay {

class DestructiveObject : public Kiln::Behaviour {
public:
    static constexpr std::string_view TypeName = "DestructiveObject";
    // The explosion of a piece of power p reaches p * RadiusPerPower and lifts by p * UpwardsPerPower.
    static constexpr float RadiusPerPower = 0.5f;
    static constexpr float UpwardsPerPower = 1.0f / 5.0f;

    bool IsDestroyable() const { return _isDestroyable; }
    void SetIsDestroyable(bool destroyable) { _isDestroyable = destroyable; }
    float DestroySeconds() const { return _destroySeconds; }
    void SetDestroySeconds(float seconds) { _destroySeconds = seconds; }

    // Each piece draws its power uniformly from [explosionPowerMin, explosionPowerMax].
    void ExplodeFromPosition(const Kiln::Vec3& explosionPosition, float explosionPowerMin,
                             float explosionPowerMax);
    void Explode(float explosionPower);
    void ExplodeRandom(float explosionPowerMin, float explosionPowerMax);
    // Takes obj's placement and gives every renderer here the material of obj's own mesh renderer.
    void CopyFrom(const Kiln::SceneObject& obj);

private:
    void ShrinkAway(Kiln::SceneObject& piece);

    bool _isDestroyable = false;
    float _destroySeconds = 0;
};

} // namespace Quillbeam::Gameplay
