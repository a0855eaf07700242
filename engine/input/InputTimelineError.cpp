/*
 * Puts the line number into the message and keeps it separately for callers.
 */
#include "input/InputTimelineError.hpp"

#include <fmt/format.h>

namespace Kiln {

InputTimelineError::InputTimelineError(int line, const std::string& reason)
    : std::runtime_error(fmt::format("line {}: {}", line, reason)), _line(line) {}

} // namespace Kiln
