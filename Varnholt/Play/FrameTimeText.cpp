/*
 * Turns the counter's smoothed seconds into a millisecond text each frame.
 */
#include "Varnholt/Play/FrameTimeText.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>

namespace Varnholt::Play {

void FrameTimeText::OnFrame() {
    auto* label = GetComponent<Kiln::TextLabel>();
    const auto* source = counter.Get();
    // Until the counter has a positive time, the label keeps what it had.
    if (!label || !source || source->SmoothedFrameTime() <= 0) {
        return;
    }
    char buffer[32];
    const auto written =
        fmt::format_to_n(buffer, sizeof buffer, "{:.1f} ms", source->SmoothedFrameTime() * 1000);
    // format_to_n reports the untruncated length, so it is capped at the 32 characters the buffer
    // holds.
    const std::string_view text(buffer, std::min(written.size, sizeof buffer));
    if (label->Text() != text) {
        label->SetText(std::string(text));
    }
}

} // namespace Varnholt::Play
