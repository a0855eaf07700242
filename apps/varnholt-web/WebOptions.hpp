// What the page's URL asks of the game. The page turns its URL parameters into arguments
// (?seed=7&bot=careful becomes --seed 7 --bot careful); anything unknown or malformed is ignored with a
// warning, so a mistyped link still plays.
//
// - seed: the same run every time (otherwise the clock picks one).
// - bot: "careful", "careless" or "idle": the native program's bot plays instead of the player's finger.
// - timescale: simulated seconds per second, for tests (0 < x <= MaxTimescale).
// - debug: any value but "0" sends the analytics to the browser console; a debug build does so unless
//   told "0". Otherwise they stay in memory.
// - fixedstep: any value but "0" plays engine frames of exactly 1/60 s, as the native headless run
//   does, as many per display frame as the time owed holds (with timescale, several), so that a seeded
//   run plays the same frames as the native one.
// - trace: any value but "0" keeps the run's trace (the game events as JSON lines, as the native
//   program's --trace writes them) for the page to read.
#pragma once

#include "Varnholt/Tools/BotKind.hpp"

#include <cstdint>
#include <optional>
#include <span>

namespace VarnholtWeb {

#ifdef NDEBUG
inline constexpr bool DebugBuild = false;
#else
inline constexpr bool DebugBuild = true;
#endif

struct WebOptions {
    static constexpr float MaxTimescale = 20;

    std::optional<std::uint64_t> seed;
    std::optional<Varnholt::Tools::BotKind> bot;
    float timescale = 1;
    bool debug = DebugBuild;
    bool fixedStep = false;
    bool trace = false;

    // `arguments`: the program's arguments without its name, as pairs "--name value".
    static WebOptions Parse(std::span<char* const> arguments);
};

} // namespace VarnholtWeb
