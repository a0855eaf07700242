// Resolution and frame rate as text: "(1080 x 1920) FPS: 60". The frame time is smoothed, closing a
// tenth of its distance to the real frame time each frame, so the rate starts high and settles. A frame
// without a frame time (0) changes nothing.
#pragma once

#include "Quillbeam/UI/UIObject.hpp"
#include "ui/TextLabel.hpp"

namespace Quillbeam::UI::Debug {

class FPSCounter : public UIObject {
public:
    static constexpr float Smoothing = 0.1f;

    float SmoothedFrameTime() const { return _deltaTime; }

    void OnCreate() override;
    void OnFrame() override;

private:
    Kiln::Ref<Kiln::TextLabel> _textObject;
    float _deltaTime = 0;
};

} // namespace Quillbeam::UI::Debug
