#pragma once

namespace Kiln {

// What a tone layer sounds like before its envelope. Noise ignores the frequency.
enum class Waveform { Sine, Square, Triangle, Saw, Noise };

} // namespace Kiln
