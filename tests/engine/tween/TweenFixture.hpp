// A tiny world with a tween system, a parent placed and turned so that world and local values differ,
// and a child object to tween.
#pragma once

#include "core/Space.hpp"
#include "tween/TweenSystem.hpp"

#include <gtest/gtest.h>

namespace TweenTesting {

class TweenFixture : public ::testing::Test {
protected:
    TweenFixture() {
        parent.Transform().SetPosition({100, 0, 0});
        parent.Transform().SetEulerAngles({0, 90, 0});
    }

    // One update of `seconds`, then the end of the frame.
    void Step(float seconds) {
        tweens.Update(seconds);
        world.FlushDestroyed();
    }
    void Steps(int count, float seconds) {
        for (int i = 0; i < count; ++i) {
            Step(seconds);
        }
    }

    Kiln::World world{7};
    Kiln::TweenSystem tweens{world};
    Kiln::SceneObject& parent = world.CreateObject("parent");
    Kiln::SceneObject& object = world.CreateObject("object", &parent.Transform());
    Kiln::SceneObject& root = world.CreateObject("root");
    Kiln::SceneObject& other = world.CreateObject("other");
};

inline Kiln::TweenOptions Linear() {
    return Kiln::TweenOptions().SetEase(Kiln::Ease::Linear);
}

} // namespace TweenTesting
