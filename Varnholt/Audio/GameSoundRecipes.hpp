#pragma once

#include "Varnholt/Audio/GameSound.hpp"

#include "audio/SoundRecipe.hpp"

namespace Varnholt::Audio {

// The game's sounds as synthesiser recipes: short, bright and distinct, so that a good gate, a bad
// gate and the steady crunch of eating can be told apart with the eyes closed.
class GameSoundRecipes {
public:
    // Throws std::out_of_range for a value outside the enumeration.
    static Kiln::SoundRecipe For(GameSound sound);
};

} // namespace Varnholt::Audio
