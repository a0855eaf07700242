// The error content loading throws: its message names the file, the object and the field path.
#pragma once

#include <stdexcept>

namespace Kiln {

class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Kiln
