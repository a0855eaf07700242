/*
 * Turns a flat list of names and values into WebOptions, one pair at a time. A seed, timescale or
 * bot that does not parse is logged and left unset, or at 1 for the timescale, so a bad value
 * never stops the start.
 */
#include "WebOptions.hpp"

#include "core/Log.hpp"

#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>

namespace VarnholtWeb {

namespace {

std::optional<std::uint64_t> ParseSeed(std::string_view text) {
    std::uint64_t seed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    // Parsing stops at the first character that is no digit, so "12x" fails the end check; a
    // number too large for 64 bits sets error.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return seed;
}

std::optional<float> ParseTimescale(std::string_view text) {
    // The web toolchain's library reads no floating-point numbers with from_chars.
    const std::string copy(text);
    char* end = nullptr;
    const float scale = std::strtof(copy.c_str(), &end);
    // Written as !(scale > 0) so that NaN is refused along with zero and negatives.
    if (copy.empty() || end != copy.c_str() + copy.size() || !(scale > 0) ||
        scale > WebOptions::MaxTimescale) {
        return std::nullopt;
    }
    return scale;
}

void Ignore(std::string_view name, std::string_view value) {
    Kiln::Log::Warning(fmt::format("page: ignoring {} '{}'", name, value));
}

void Apply(WebOptions& options, std::string_view name, std::string_view value) {
    if (name == "--seed") {
        options.seed = ParseSeed(value);
        if (!options.seed) {
            Ignore("seed", value);
        }
    } else if (name == "--timescale") {
        const std::optional<float> scale = ParseTimescale(value);
        options.timescale = scale.value_or(1.0f);
        if (!scale) {
            Ignore("timescale", value);
        }
    } else if (name == "--bot") {
        options.bot = Varnholt::Tools::ParseBotKind(value);
        if (!options.bot) {
            Ignore("bot", value);
        }
    } else if (name == "--debug") {
        // Everything except "0" switches it on, even an empty value or "false".
        options.debug = value != "0";
    } else if (name == "--fixedstep") {
        options.fixedStep = value != "0";
    } else if (name == "--trace") {
        options.trace = value != "0";
    } else {
        Ignore(name, value);
    }
}

} // namespace

WebOptions WebOptions::Parse(std::span<char* const> arguments) {
    WebOptions options;
    // Pairs start at index 0, so the program name must not be included; a last name without a
    // value is dropped silently.
    for (std::size_t i = 0; i + 1 < arguments.size(); i += 2) {
        Apply(options, arguments[i], arguments[i + 1]);
    }
    return options;
}

} // namespace VarnholtWeb
