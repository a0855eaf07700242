// A command line the program cannot run: the message says what is wrong, and the program exits with 2.
#pragma once

#include <stdexcept>
#include <string>

namespace VarnholtApp {

class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace VarnholtApp
