#pragma once

namespace Varnholt::Audio {

// Every sound the game makes, one recipe each (GameSoundRecipes).
enum class GameSound {
    GateMore,  // a gate left more teeth than before
    GateFewer, // a gate left fewer
    GateSame,  // a gate left the count as it was
    ToothBite,
    PartRemoved,
    ToothBurst,
    Coin,
    LevelComplete,
    LevelFail,
    ButtonTap,
};

inline constexpr int GameSoundCount = static_cast<int>(GameSound::ButtonTap) + 1;

} // namespace Varnholt::Audio
