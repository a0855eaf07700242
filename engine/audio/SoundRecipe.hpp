#pragma once

#include "audio/ToneLayer.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace Kiln {

// A sound as a short list of tone layers, summed. The noise seed makes noise layers repeat exactly, so
// a recipe always gives the same samples.
struct SoundRecipe {
    std::string name;
    std::vector<ToneLayer> layers;
    std::uint64_t noiseSeed = 1;
};

} // namespace Kiln
