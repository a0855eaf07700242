/*
 * Builds a small two-line text panel as objects in the world the first time it is needed, then
 * only switches its root on or off. Update() does the building, so SetShown(true) without a live
 * root shows nothing until the next Update(). The object references are tested before later use,
 * because the world can drop the objects and leave them empty.
 */
#include "Varnholt/Play/FrameTimeOverlay.hpp"

#include "Varnholt/Play/FrameTimeText.hpp"

#include "Quillbeam/UI/Debug/FPSCounter.hpp"
#include "ui/Canvas.hpp"
#include "ui/Image.hpp"
#include "ui/RectTransform.hpp"

namespace Varnholt::Play {

namespace {

constexpr Kiln::Vec2 LineSize{440, 46};
constexpr float Margin = 24;
constexpr Kiln::Color Backing{0, 0, 0, 0.55f}; // keeps the white text readable over any sky or HUD

Kiln::RectTransform& Place(Kiln::SceneObject& object, Kiln::Vec2 size, Kiln::Vec2 position) {
    auto& rect = object.AddComponent<Kiln::RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

// Row 0 is the upper line.
Kiln::TextLabel& Line(Kiln::World& world, const char* name, Kiln::Transform& panel, int row) {
    auto& object = world.CreateObject(name, &panel);
    // Anchor and pivot are the bottom-left corner, so y grows upwards: row 0 gets 46 * (1 - 0) =
    // 46 and row 1 gets 0.
    Place(object, LineSize, {0, LineSize.y * static_cast<float>(1 - row)});
    auto& label = object.AddComponent<Kiln::TextLabel>();
    label.SetFontSize(FrameTimeOverlay::FontSize);
    label.SetColor(Kiln::Colors::White);
    return label;
}

} // namespace

FrameTimeOverlay::FrameTimeOverlay(Kiln::World& world, bool shown) : _world(world), _shown(shown) {}

void FrameTimeOverlay::SetShown(bool shown) {
    _shown = shown;
    if (_root) {
        _root->SetActive(shown);
    }
}

void FrameTimeOverlay::Update() {
    // Hidden from the start, nothing is created. A root that exists already is kept, so calling
    // this every frame adds no second panel.
    if (!_root && _shown) {
        Build();
    }
}

void FrameTimeOverlay::Build() {
    auto& root = _world.CreateObject("Frame Time Overlay");
    auto& canvas = root.AddComponent<Kiln::Canvas>();
    canvas.SetSortingOrder(SortingOrder);
    canvas.SetMatchWidthOrHeight(0.5f);
    auto& panel = _world.CreateObject("Frame Time Panel", &root.Transform());
    Place(panel, {LineSize.x, LineSize.y * 2}, {Margin, Margin});
    auto& backing = panel.AddComponent<Kiln::Image>();
    backing.SetColor(Backing);
    backing.SetRaycastTarget(false); // presses go through to the game below
    _milliseconds = &Line(_world, "Frame Time", panel.Transform(), 0);
    _rate = &Line(_world, "Frame Rate", panel.Transform(), 1);
    // The counter must exist before the first line is wired to it, since that line reads its time
    // from this very component.
    auto& counter = _rate->Object().AddComponent<Quillbeam::UI::Debug::FPSCounter>();
    _milliseconds->Object().AddComponent<FrameTimeText>().counter = &counter;
    _root = &root;
}

std::string FrameTimeOverlay::Text() const {
    if (!_shown || !_root) {
        return {};
    }
    // A label that is gone gives an empty line, but the newline stays.
    const std::string first = _milliseconds ? _milliseconds->Text() : std::string();
    const std::string second = _rate ? _rate->Text() : std::string();
    return first + "\n" + second;
}

} // namespace Varnholt::Play
