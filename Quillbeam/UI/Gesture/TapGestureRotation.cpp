/*
 * Places the graphic first and advances the phase afterwards, so the first frame shows phase 0:
 * (sin 0, cos 0) x distance = (0, distance). The phase is in radians.
 */
#include "Quillbeam/UI/Gesture/TapGestureRotation.hpp"

#include <cmath>

namespace Quillbeam::UI::Gesture {

void TapGestureRotation::OnFirstFrame() {
    _rectTransform = GetComponent<Kiln::RectTransform>();
}

void TapGestureRotation::OnFrame() {
    if (Kiln::RectTransform* rect = _rectTransform.Get()) {
        rect->SetAnchoredPosition({std::sin(degree) * distance, std::cos(degree) * distance});
    }
    degree += DeltaTime() * speed;
    if (degree >= PhaseRestart) {
        degree = 0;
    }
}

} // namespace Quillbeam::UI::Gesture
