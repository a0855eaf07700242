/*
 * Builds the arch of tooth layers, changes how many teeth stand in it, and places and turns them
 * while the player runs. InitializeSlots has to come first: without layers Add yields null and the
 * per-frame calls have nothing to move. A gate's result goes through Multiplier to ChangeCount,
 * which works one Add or Remove at a time, so the two callbacks also fire tooth by tooth in bulk
 * changes. Following the player moves the layer objects and leaves the teeth's local places alone,
 * while turning is written to the teeth themselves.
 */
#include "Varnholt/Gameplay/MultiplierStack.hpp"

#include "Quillbeam/Gameplay/DestructiveObject.hpp"
#include "Varnholt/Data/GameData.hpp"
#include "Varnholt/Gameplay/CountAfterGate.hpp"
#include "Varnholt/Gameplay/Player.hpp"
#include "Varnholt/Manager/GameManager.hpp"
#include "core/FloatBits.hpp"
#include "core/Log.hpp"
#include "core/Space.hpp"
#include "tween/TweenSystem.hpp"

#include <algorithm>
#include <cmath>

namespace Varnholt::Gameplay {

using Definitions::MultiplierType;
using Model::MultiplierStackSlot;

namespace {
// Degrees to radians in single precision, as the ring layout is computed.
constexpr float DegToRad = 0.017453292f;
// Ring points further below the ring's centre than this are dropped: the stack is an arch.
constexpr float LowestRingY = -0.1f;
constexpr float Jitter = 0.1f;
// A place's depth step is drawn up to this much short of DistanceZ and then multiplied by the
// layer index, so the scatter widens toward the back: with DistanceZ 1, layer 4 lies 3 to 4 units
// deep.
constexpr float DepthSpread = 0.25f;
// Share of the remaining gap closed per second of frame time: a 0.02 s frame closes 0.2 of it.
// From 0.1 s on the clamp in FrameFraction holds it at the whole gap, so a slow frame cannot
// overshoot.
constexpr float FollowRate = 10.0f;
// A tooth that bursts is pushed from this far behind it, with a power drawn from this range.
constexpr float BurstBehind = 2.0f;
constexpr float BurstPowerMin = 10.0f;
constexpr float BurstPowerMax = 15.0f;
constexpr float BurstShrinkSeconds = 2.0f;
} // namespace

void MultiplierStack::InitializeSlots() {
    _slots.clear();
    // A negative MaxInside would turn into a huge size in the cast, hence the floor of 0. The loop
    // then builds no layer, but the root object still exists.
    _slots.reserve(static_cast<std::size_t>(std::max(MaxInside, 0)));
    _teethStackObject = &_world->CreateObject("Teeth Stack");
    for (int i = 0; i < MaxInside; ++i) {
        BuildLayer(i);
    }
}

void MultiplierStack::BuildLayer(int index) {
    Kiln::Transform& root = _teethStackObject->Transform();
    MultiplierStackSlot* slot = nullptr;
    if (index == 0) {
        Kiln::SceneObject& object = _world->CreateObject("Slot", &root);
        slot = &object.AddComponent<MultiplierStackSlot>();
    } else {
        Kiln::SceneObject& copy = _world->Copy(_slots.back()->Object(), &root);
        slot = copy.GetComponent<MultiplierStackSlot>();
    }
    // Inherited places keep their sideways jitter and get a depth of their own in this layer.
    const float layer = static_cast<float>(index);
    // This runs before AddRing, so the layer's own new places are not drawn twice. While
    // following, all layer objects share the player's Z; the factor `layer` in the place itself is
    // what sets them apart in depth.
    for (Kiln::Vec3& place : slot->positions) {
        const float d = _world->Random().Range(DistanceZ - DepthSpread, DistanceZ);
        place.z = -d * layer;
    }
    _slots.emplace_back(slot);
    if (index < MaxRow) {
        AddRing(*slot, index, index + 1);
    }
    slot->ReservePlaces();
}

// Spreads n points evenly round the full circle, starting at the top, and keeps the upper part.
// With InitialCount 6, AngularDistance 0.5 and ring 1 the heights are 0.5, 0.25, -0.25, -0.5,
// -0.25 and 0.25, so k = 0, 1 and 5 stay. The height is tested before jitter, so a kept place can
// end slightly below LowestRingY.
void MultiplierStack::AddRing(MultiplierStackSlot& slot, int layer, int ring) {
    const int n = InitialCount * ring;
    const float radius = AngularDistance * static_cast<float>(ring);
    for (int k = 0; k < n; ++k) {
        const float theta = (360.0f / static_cast<float>(n)) * DegToRad * static_cast<float>(k);
        const float yRing = std::cos(theta) * AngularDistance * static_cast<float>(ring);
        if (yRing < LowestRingY) {
            continue;
        }
        Kiln::Random& random = _world->Random();
        // The draws are separate statements because the evaluation order of function arguments is
        // unspecified; written inside the call, the same random sequence could give another layout
        // from one compiler to the next.
        const float jx = random.Range(-Jitter, Jitter);
        const float jy = random.Range(-Jitter, Jitter);
        const float d = random.Range(DistanceZ - DepthSpread, DistanceZ);
        slot.positions.emplace_back(std::sin(theta) * radius + jx, yRing + jy,
                                    -d * static_cast<float>(layer));
    }
}

Model::MultiplierStackSlot* MultiplierStack::Slot(int index) const {
    return _slots.at(static_cast<std::size_t>(index)).Get();
}

Kiln::SceneObject* MultiplierStack::Add() {
    Kiln::SceneObject* tooth = nullptr;
    for (const auto& slot : _slots) {
        if ((tooth = slot->Add())) {
            break;
        }
    }
    if (OnObjectCreate) {
        OnObjectCreate(tooth);
    }
    return tooth;
}

Kiln::SceneObject* MultiplierStack::Remove() {
    Kiln::SceneObject* tooth = nullptr;
    for (auto slot = _slots.rbegin(); slot != _slots.rend(); ++slot) {
        if ((tooth = (*slot)->Remove())) {
            break;
        }
    }
    if (OnObjectDestroy) {
        OnObjectDestroy(tooth);
    }
    return tooth;
}

// Shrinking stops at the first null from Remove, so a negative count simply empties the stack:
// from 2 teeth to -3, two burst and the third Remove ends the loop, after OnObjectDestroy has been
// called with null.
void MultiplierStack::ChangeCount(int count) {
    const int current = Count();
    if (count > current) {
        const long long asked = static_cast<long long>(count) - current;
        if (asked > MaxAddsPerChange) {
            Kiln::Log::Warning(fmt::format("tooth count {} asks for {} new teeth at once; adding {}", count,
                                           asked, MaxAddsPerChange));
        }
        for (long long i = std::min<long long>(asked, MaxAddsPerChange); i > 0; --i) {
            Add();
        }
        return;
    }
    for (int i = count; i < current; ++i) {
        Kiln::SceneObject* tooth = Remove();
        if (!tooth) {
            return;
        }
        Burst(*tooth);
    }
}

void MultiplierStack::Burst(Kiln::SceneObject& tooth) {
    const Kiln::Transform& placement = tooth.Transform();
    const Kiln::Vec3 position = placement.Position();
    Kiln::SceneObject& burst = _world->Copy(*Data::GameData::Instance().prefabSettings.destructiveToothPrefab,
                                            position, placement.Rotation());
    // The scale is read through a reference into the tooth, so the tooth may be destroyed only
    // after the copy has been set up. Remove has already taken it out of its layer.
    burst.Transform().SetLocalScale(placement.LocalScale());
    if (auto* destructive = burst.GetComponent<Quillbeam::Gameplay::DestructiveObject>()) {
        destructive->SetDestroySeconds(BurstShrinkSeconds);
        destructive->SetIsDestroyable(true);
        destructive->ExplodeFromPosition(position - BurstBehind * placement.Forward(), BurstPowerMin,
                                         BurstPowerMax);
    }
    _world->Destroy(tooth);
}

void MultiplierStack::Multiplier(MultiplierType multiplierType, int value) {
    ChangeCount(CountAfterGate(multiplierType, value, Count()));
}

int MultiplierStack::Count() const {
    int count = 0;
    for (const auto& slot : _slots) {
        count += slot->Count();
    }
    return count;
}

std::vector<Kiln::SceneObject*> MultiplierStack::Objects() const {
    std::vector<Kiln::SceneObject*> objects;
    objects.reserve(static_cast<std::size_t>(Count()));
    ForEachTooth([&](Kiln::SceneObject& tooth) { objects.push_back(&tooth); });
    return objects;
}

float MultiplierStack::FrameFraction() const {
    return std::clamp(_world->Time().deltaTime * FollowRate, 0.0f, 1.0f);
}

// Each layer chases the new position of the one in front, which makes the stack bend like a tail.
// With f = 0.2, the player at x = 1 and the layers at 0, layer 0 goes to 1, layer 1 to 0.2 and
// layer 2 to 0.04.
void MultiplierStack::RefreshPositionsSmoothly() {
    if (_slots.empty()) {
        return;
    }
    const float f = FrameFraction();
    Kiln::Vec3 front = Manager::GameManager::Instance()->player->Transform().Position();
    _slots.front()->Transform().SetPosition(front);
    for (std::size_t i = 1; i < _slots.size(); ++i) {
        Kiln::Transform& layer = _slots[i]->Transform();
        const Kiln::Vec3 q = layer.Position();
        const Kiln::Vec3 next{q.x + (front.x - q.x) * f, q.y + (front.y - q.y) * f, front.z};
        layer.SetPosition(next);
        front = next;
    }
}

void MultiplierStack::RefreshSlotObjectsPositions(float duration) {
    Kiln::TweenSystem& tweens = *_world->System<Kiln::TweenSystem>();
    for (const auto& slotRef : _slots) {
        const MultiplierStackSlot& slot = *slotRef;
        for (std::size_t k = 0; k < slot.objects.size(); ++k) {
            // A destroyed tooth is passed over but keeps its index, so the teeth after it still
            // match their own positions[k] and do not shift into the gap.
            if (Kiln::SceneObject* tooth = slot.objects[k].Get()) {
                tweens.MoveLocal(*tooth, slot.positions[k], duration);
                tweens.RotateLocal(*tooth, Kiln::VecZero, duration);
            }
        }
    }
}

void MultiplierStack::RotateObjectsLerp(const Kiln::Vec3& rotation) {
    const Kiln::Quat target = Kiln::Space::FromEuler(rotation);
    const float f = FrameFraction();
    // A tooth's world rotation is its layer's times its own; the layer's is read once. The teeth of a
    // layer turn together and so mostly share one rotation: the blend is worked out once per run of
    // equal rotations, which gives exactly what blending each tooth on its own would.
    for (const auto& slotRef : _slots) {
        const MultiplierStackSlot& slot = *slotRef;
        const Kiln::Quat layer = slot.Transform().Rotation();
        const Kiln::Quat toLocal = glm::inverse(layer);
        bool blended = false;
        Kiln::Quat from{1, 0, 0, 0};
        Kiln::Quat to{1, 0, 0, 0};
        for (auto tooth = slot.objects.rbegin(); tooth != slot.objects.rend(); ++tooth) {
            Kiln::SceneObject* object = tooth->Get();
            if (!object) {
                continue;
            }
            Kiln::Transform& t = object->Transform();
            // `from` holds the rotation before the blend, since that is what the next tooth still
            // has. Only neighbours share a result: rotations A, A, B, A are blended three times.
            if (!blended || t.LocalRotation() != from) {
                from = t.LocalRotation();
                // The blend happens in world space because the target is a world rotation;
                // multiplying by the layer's inverse then brings the result back to the tooth's
                // local space.
                to = toLocal * Kiln::Space::Nlerp(layer * from, target, f);
                blended = true;
            }
            t.SetLocalRotation(to);
        }
    }
}

namespace {

// Stricter than ==, which takes 0.0 and -0.0 as equal: a kept result is reused only for exactly
// the same input. A NaN also matches itself here, where == would not.
bool SameBits(const Kiln::Quat& a, const Kiln::Quat& b) {
    for (glm::length_t i = 0; i < 4; ++i) {
        if (Kiln::BitsOf(a[i]) != Kiln::BitsOf(b[i])) {
            return false;
        }
    }
    return true;
}

// The local rotation that gives one world rotation, kept while the parent and the parent's world rotation
// stay the same: the teeth of a layer share their parent, so it is worked out once per layer, not once
// per tooth (the same value SetRotation would work out).
class SharedLocalRotation {
public:
    explicit SharedLocalRotation(const Kiln::Quat& world) : _world(world) {}

    const Kiln::Quat& For(const Kiln::Transform& transform) {
        const Kiln::Transform* parent = transform.Parent();
        const Kiln::Quat above = parent ? parent->Rotation() : Kiln::QuatIdentity;
        // _known is needed for the first call: a transform without a parent would match the
        // initial null _parent and identity _above, and would get the identity instead of the
        // wanted rotation.
        if (!_known || parent != _parent || !SameBits(above, _above)) {
            _parent = parent;
            _above = above;
            _local = transform.LocalRotationFor(_world);
            _known = true;
        }
        return _local;
    }

private:
    Kiln::Quat _world;
    const Kiln::Transform* _parent = nullptr;
    Kiln::Quat _above = Kiln::QuatIdentity;
    Kiln::Quat _local = Kiln::QuatIdentity;
    bool _known = false;
};

} // namespace

void MultiplierStack::RotateObjects(const Kiln::Vec3& rotation) {
    SharedLocalRotation local(Kiln::Space::FromEuler(rotation));
    // ForEachTooth finishes one layer before the next, so the single remembered parent is enough.
    ForEachTooth([&](Kiln::SceneObject& tooth) {
        Kiln::Transform& transform = tooth.Transform();
        transform.SetLocalRotation(local.For(transform));
    });
}

} // namespace Varnholt::Gameplay
