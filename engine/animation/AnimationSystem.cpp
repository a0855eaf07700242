/*
 * Keeps the list of animators with a running clip and moves them on at each update. Starting a
 * clip lists its animator through Play, and Update rebuilds the list from those still running.
 */
#include "animation/AnimationSystem.hpp"

#include "animation/Animator.hpp"

#include <algorithm>

namespace Kiln {

AnimationSystem::AnimationSystem(World& world) : _world(world) {
    _playing.reserve(ReservedPlaying);
    _updating.reserve(ReservedPlaying);
    _world.SetSystem<AnimationSystem>(this);
}

AnimationSystem::~AnimationSystem() {
    // Another system may have been registered since; only this one's own registration is
    // withdrawn.
    if (_world.System<AnimationSystem>() == this) {
        _world.SetSystem<AnimationSystem>(nullptr);
    }
}

void AnimationSystem::Play(Animator& animator) {
    const Ref<Animator> entry{&animator};
    if (std::find(_playing.begin(), _playing.end(), entry) == _playing.end()) {
        _playing.push_back(entry);
    }
}

void AnimationSystem::Update(float deltaTime) {
    _updating.assign(_playing.begin(), _playing.end());
    // Emptied first: an animator stays only by being listed again below.
    _playing.clear();
    for (const Ref<Animator>& entry : _updating) {
        Animator* animator = entry.Get();
        if (!animator) {
            continue; // destroyed while playing
        }
        if (!animator->Enabled() || animator->Advance(deltaTime)) {
            Play(*animator); // still playing (or standing still while switched off)
        }
    }
}

} // namespace Kiln
