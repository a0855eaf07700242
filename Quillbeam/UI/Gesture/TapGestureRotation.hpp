// A hint graphic that circles around its anchor: the phase advances by speed per second and places the
// graphic at (sin, cos) x distance, starting at the top. The phase restarts at the top once it reaches
// 360 (not 2 pi), so it runs through many turns before it restarts.
#pragma once

#include "Quillbeam/UI/UIObject.hpp"
#include "ui/RectTransform.hpp"

namespace Quillbeam::UI::Gesture {

class TapGestureRotation : public UIObject {
public:
    static constexpr float PhaseRestart = 360;

    float distance = 0;
    float speed = 0;

    float Degree() const { return degree; }

    void OnFirstFrame() override;
    void OnFrame() override;

    static auto Fields() {
        return Kiln::FieldList(Kiln::Field("distance", &TapGestureRotation::distance),
                               Kiln::Field("speed", &TapGestureRotation::speed));
    }

private:
    float degree = 0;
    Kiln::Ref<Kiln::RectTransform> _rectTransform;
};

} // namespace Quillbeam::UI::Gesture
