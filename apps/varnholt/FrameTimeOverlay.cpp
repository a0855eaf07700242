/*
 * Shows two lines of text, frame time above frame rate, in the top left corner of a canvas of its
 * own. The objects are built by the first Update that finds the overlay switched on; from then on
 * SetShown also switches their root on or off.
 */
#include "FrameTimeOverlay.hpp"

#include "FrameTimeText.hpp"

#include "Quillbeam/UI/Debug/FPSCounter.hpp"
#include "ui/Canvas.hpp"
#include "ui/RectTransform.hpp"

namespace VarnholtApp {

namespace {

constexpr Kiln::Vec2 LineSize{560, 46};
constexpr float Margin = 24;

Kiln::TextLabel& Line(Kiln::World& world, const char* name, Kiln::Transform& canvas, int row) {
    auto& object = world.CreateObject(name, &canvas);
    auto& rect = object.AddComponent<Kiln::RectTransform>();
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({0, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta(LineSize);
    // Rows count downwards from the top: row 0 sits at y = -24, row 1 at -24 - 46 = -70.
    rect.SetAnchoredPosition({Margin, -Margin - LineSize.y * static_cast<float>(row)});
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
    if (!_root && _shown) {
        Build();
    }
}

void FrameTimeOverlay::Build() {
    auto& root = _world.CreateObject("Frame Time Overlay");
    auto& canvas = root.AddComponent<Kiln::Canvas>();
    canvas.SetSortingOrder(SortingOrder);
    canvas.SetMatchWidthOrHeight(0.5f);
    _milliseconds = &Line(_world, "Frame Time", root.Transform(), 0);
    _rate = &Line(_world, "Frame Rate", root.Transform(), 1);
    // The counter must exist before the next line, which hands its address to the frame-time text.
    auto& counter = _rate->Object().AddComponent<Quillbeam::UI::Debug::FPSCounter>();
    _milliseconds->Object().AddComponent<FrameTimeText>().counter = &counter;
    _root = &root;
}

std::string FrameTimeOverlay::Text() const {
    // Between SetShown(true) and the first Update there are no lines to read yet.
    if (!_shown || !_root) {
        return {};
    }
    const std::string first = _milliseconds ? _milliseconds->Text() : std::string();
    const std::string second = _rate ? _rate->Text() : std::string();
    return first + "\n" + second;
}

} // namespace VarnholtApp
