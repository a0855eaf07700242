// Test helper: a world with a screen, a UI system and one root canvas, quick ways to add UI objects, and
// a check of screen rectangles.
#pragma once

#include "input/Screen.hpp"
#include "scene/World.hpp"
#include "ui/Canvas.hpp"
#include "ui/Image.hpp"
#include "ui/RectTransform.hpp"
#include "ui/UISystem.hpp"

#include <gtest/gtest.h>

#include <string>

namespace KilnTests {

struct Placement {
    Kiln::Vec2 anchorMin{0.5f, 0.5f};
    Kiln::Vec2 anchorMax{0.5f, 0.5f};
    Kiln::Vec2 pivot{0.5f, 0.5f};
    Kiln::Vec2 anchoredPosition{0, 0};
    Kiln::Vec2 sizeDelta{100, 100};
};

struct UiScene {

    Kiln::RectTransform& Add(const std::string& name, const Placement& p,
                             Kiln::SceneObject* parent = nullptr) {
        Kiln::SceneObject& object = world.CreateObject(name, &(parent ? *parent : canvasObject).Transform());
        auto& rect = object.AddComponent<Kiln::RectTransform>();
        rect.SetAnchorMin(p.anchorMin);
        rect.SetAnchorMax(p.anchorMax);
        rect.SetPivot(p.pivot);
        rect.SetSizeDelta(p.sizeDelta);
        rect.SetAnchoredPosition(p.anchoredPosition);
        return rect;
    }

    // A centred square image of the given side, raycast target on.
    Kiln::SceneObject& AddImage(const std::string& name, float side, Kiln::SceneObject* parent = nullptr) {
        Kiln::RectTransform& rect = Add(name, {.sizeDelta = {side, side}}, parent);
        rect.Object().AddComponent<Kiln::Image>();
        return rect.Object();
    }

    bool Register() {
        world.SetSystem<Kiln::Screen>(&screen);
        world.SetSystem<Kiln::UISystem>(&ui);
        return true;
    }

    Kiln::World world{1};
    Kiln::Screen screen; // headless portrait, 1080 x 1920
    Kiln::UISystem ui{world};
    bool registered = Register(); // before the canvas below is made, so that it finds the UI system
    Kiln::SceneObject& canvasObject = world.CreateObject("Canvas");
    Kiln::Canvas& canvas = canvasObject.AddComponent<Kiln::Canvas>();
};

// A screen rectangle equal to the expected one within a thousandth of a pixel.
inline void ExpectRect(const Kiln::Rect& actual, const Kiln::Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

} // namespace KilnTests
