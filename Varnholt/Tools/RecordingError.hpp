// A record file that cannot be replayed: the message names the line and what is wrong with it.
#pragma once

#include <stdexcept>
#include <string>

namespace Varnholt::Tools {

class RecordingError : public std::runtime_error {
public:
    explicit RecordingError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Varnholt::Tools
