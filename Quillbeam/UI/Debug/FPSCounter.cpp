#include "Quillbeam/UI/Debug/FPSCounter.hpp"

#include "render/ScreenSize.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace Quillbeam::UI::Debug {

void FPSCounter::OnCreate() {
    _textObject = GetComponent<Kiln::TextLabel>();
}

void FPSCounter::OnFrame() {
    Kiln::TextLabel* label = _textObject.Get();
    const float frameTime = DeltaTime();
    // Before any frame time exists the smoothed time would stay 0 and the rate 1 / 0.
    if (!label || frameTime <= 0) {
        return;
    }
    _deltaTime += (frameTime - _deltaTime) * Smoothing;
    const Kiln::Screen screen = Kiln::CurrentScreen(World());
    const long long rate = static_cast<long long>(std::ceil(1.0f / _deltaTime));
    // Formatted on the stack; the label is only written when the text changes.
    char buffer[96];
    const auto written =
        fmt::format_to_n(buffer, sizeof buffer, "({} x {}) FPS: {}", screen.Width(), screen.Height(), rate);
    const std::string_view text(buffer, std::min(written.size, sizeof buffer));
    if (label->Text() != text) {
        label->SetText(std::string(text));
    }
}

} // namespace Quillbeam::UI::Debug
