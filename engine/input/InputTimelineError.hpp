// A timeline text that cannot be read; the message starts with the line: "line 3: unknown kind 'Tap'".
#pragma once

#include <stdexcept>
#include <string>

namespace Kiln {

class InputTimelineError : public std::runtime_error {
public:
    InputTimelineError(int line, const std::string& reason);
    int Line() const { return _line; } // 1-based
private:
    int _line;
};

} // namespace Kiln
