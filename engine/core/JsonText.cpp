#include "core/JsonText.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace Kiln {

namespace {

// The library's message without its tag and, for syntax errors, without its own statement of the place.
std::string_view Reason(std::string_view message) {
    if (message.starts_with("[json.exception.")) {
        const auto close = message.find("] ");
        message.remove_prefix(close == std::string_view::npos ? 0 : close + 2);
    }
    if (message.starts_with("parse error")) {
        const auto colon = message.find(": ");
        message.remove_prefix(colon == std::string_view::npos ? 0 : colon + 2);
    }
    return message;
}

} // namespace

JsonText::Error::Error(int line, int column, std::string reason)
    : std::runtime_error(fmt::format("parse error at line {}, column {}: {}", line, column, reason)),
      _line(line), _column(column), _reason(std::move(reason)) {}

// The place is counted as the library counts it: a line ends with its "\n", and the column is the number
// of characters read on the line, the failing one included.
JsonText::Error JsonText::ErrorAt(std::string_view text, std::size_t charactersRead, int firstLine,
                                  std::string_view libraryMessage) {
    const std::string_view read = text.substr(0, std::min(charactersRead, text.size()));
    const auto newlines = std::count(read.begin(), read.end(), '\n');
    const auto lastNewline = read.rfind('\n');
    const std::size_t lineStart = lastNewline == std::string_view::npos ? 0 : lastNewline + 1;
    return Error(firstLine + static_cast<int>(newlines), static_cast<int>(charactersRead - lineStart),
                 std::string(Reason(libraryMessage)));
}

} // namespace Kiln
