// A command line that cannot be run (an option, or a file it names): the message says what is wrong,
// and the program exits with 2.
#pragma once

#include <stdexcept>
#include <string>

namespace Varnholt::Tools {

class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Varnholt::Tools
