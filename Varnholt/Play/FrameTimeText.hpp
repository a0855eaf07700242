// The frame-time overlay's first line: the frame counter's smoothed frame time in milliseconds
// ("16.7 ms"), written to the label on the same object when it changes.
#pragma once

#include "Quillbeam/UI/Debug/FPSCounter.hpp"
#include "runtime/Behaviour.hpp"
#include "ui/TextLabel.hpp"

namespace Varnholt::Play {

class FrameTimeText : public Kiln::Behaviour {
public:
    static constexpr std::string_view TypeName = "FrameTimeText";

    Kiln::Ref<Quillbeam::UI::Debug::FPSCounter> counter;

    void OnFrame() override;
};

} // namespace Varnholt::Play
