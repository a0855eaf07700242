// The three ways a bot plays: `careful` takes the lane that leaves the most teeth, `careless` the lane
// that leaves the fewest, and `idle` touches down once per level, holds and never steers.
#pragma once

#include <optional>
#include <string_view>

namespace Varnholt::Tools {

enum class BotKind { Careful, Careless, Idle };

std::string_view BotKindName(BotKind kind);
// "careful", "careless" or "idle"; anything else gives none.
std::optional<BotKind> ParseBotKind(std::string_view name);

} // namespace Varnholt::Tools
