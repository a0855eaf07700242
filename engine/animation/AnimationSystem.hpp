// Advances the clips that are playing, once per frame before the tweens (so that a tween on the same
// value, such as a badge shrinking away, has the last word). Only animators with a clip running are
// listed: the many that only hold parameters cost nothing per frame. The list is reserved up front and
// holds references, so a destroyed animator drops out and starting clips allocates nothing.
//
// One system per world; its owner registers it (world.SetSystem<AnimationSystem>(this)). Without one,
// clips start (their first values are applied) but do not move on.
#pragma once

#include "scene/World.hpp"

#include <cstddef>
#include <vector>

namespace Kiln {

class Animator;

class AnimationSystem {
public:
    static constexpr std::size_t ReservedPlaying = 64;

    explicit AnimationSystem(World& world);
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;
    ~AnimationSystem();

    // Lists the animator until its clip ends (once, however often it is called).
    void Play(Animator& animator);
    // Moves every playing clip on by deltaTime seconds; a switched-off animator stands still.
    void Update(float deltaTime);
    std::size_t PlayingCount() const { return _playing.size(); }

private:
    World& _world;
    std::vector<Ref<Animator>> _playing;
    std::vector<Ref<Animator>> _updating; // this update's copy: a clip may start another while it runs
};

} // namespace Kiln
