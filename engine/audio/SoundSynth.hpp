// The synthesiser: turns a recipe into samples once, at start-up, so that playing a sound later is only
// a copy with gain. The same recipe always gives the same samples (noise comes from the recipe's seed).
#pragma once

#include "audio/SoundBuffer.hpp"
#include "audio/SoundRecipe.hpp"

namespace Kiln {

class SoundSynth {
public:
    // Throws std::out_of_range naming the field for a negative or non-finite duration or delay, and for
    // an oscillator frequency that is not positive.
    static SoundBuffer Render(const SoundRecipe& recipe);
};

} // namespace Kiln
