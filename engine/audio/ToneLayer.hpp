#pragma once

#include "audio/Envelope.hpp"
#include "audio/Waveform.hpp"

namespace Kiln {

// One voice of a recipe: an oscillator (or noise) whose frequency sweeps from startHz to endHz along an
// exponential curve (so the sweep sounds even in pitch), shaped by an envelope, starting `delay`
// seconds into the sound.
struct ToneLayer {
    Waveform waveform = Waveform::Sine;
    float startHz = 440;
    float endHz = 440;
    float duration = 0.1f;
    float delay = 0;
    float gain = 0.5f;
    Envelope envelope{};
};

} // namespace Kiln
