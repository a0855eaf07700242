/*
 * Converts between bot kinds and their names, with the spellings kept only in BotKindName.
 */
#include "Varnholt/Tools/BotKind.hpp"

namespace Varnholt::Tools {

std::string_view BotKindName(BotKind kind) {
    switch (kind) {
    case BotKind::Careful:
        return "careful";
    case BotKind::Careless:
        return "careless";
    case BotKind::Idle:
        return "idle";
    }
    return "?";
}

std::optional<BotKind> ParseBotKind(std::string_view name) {
    // A new kind must join this list to be parsed; the match is exact, so "Idle" gives none.
    for (BotKind kind : {BotKind::Careful, BotKind::Careless, BotKind::Idle}) {
        if (BotKindName(kind) == name) {
            return kind;
        }
    }
    return std::nullopt;
}

} // namespace Varnholt::Tools
