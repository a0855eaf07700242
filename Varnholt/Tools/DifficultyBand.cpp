/*
 * Reads a band such as 0.1..0.35 from the command line and writes it back in the same form. Text
 * that does not parse or is out of range ends in a UsageError.
 */
#include "Varnholt/Tools/DifficultyBand.hpp"

#include "Varnholt/Tools/UsageError.hpp"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <optional>

namespace Varnholt::Tools {

namespace {

// A plain decimal number filling the whole text ("0.25", ".25"); no sign, exponent or spaces.
std::optional<double> ParseFraction(std::string_view text) {
    // Keeps out forms that strtod would accept, such as "inf", "1e-1" or "-0.5".
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    // "1.2.3" fails because strtod stops at the second dot; a number too large becomes infinity
    // and is refused.
    if (end != copy.c_str() + copy.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::string DifficultyBand::Text() const {
    return fmt::format("{}..{}", low, high);
}

DifficultyBand DifficultyBand::Parse(std::string_view text) {
    // Splits at the first pair of dots, so "0.1...35" reads as 0.1 and .35.
    const auto dots = text.find("..");
    const auto low = dots == std::string_view::npos ? std::nullopt : ParseFraction(text.substr(0, dots));
    const auto high = dots == std::string_view::npos ? std::nullopt : ParseFraction(text.substr(dots + 2));
    if (!low || !high) {
        throw UsageError(fmt::format(
            "--difficulty expects LO..HI, two fractions of the best count such as 0.1..0.35, got \"{}\"",
            text));
    }
    // Equal ends pass, as in 0.2..0.2.
    if (!(*low > 0) || !(*high < 1) || *low > *high) {
        throw UsageError(fmt::format("--difficulty needs 0 < LO <= HI < 1 (a margin of 0 cannot be won), "
                                     "got \"{}\"",
                                     text));
    }
    return {*low, *high};
}

} // namespace Varnholt::Tools
