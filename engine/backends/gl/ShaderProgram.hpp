// One linked shader program. Building needs a current context; a compile or link failure throws
// std::runtime_error with the driver's log, naming the program.
#pragma once

#include "backends/gl/ShaderSource.hpp"

#include <string>
#include <string_view>

namespace Kiln {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ShaderProgram(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
                  ShaderDialect dialect);
    ~ShaderProgram();
    ShaderProgram(ShaderProgram&& other) noexcept;
    ShaderProgram& operator=(ShaderProgram&& other) noexcept;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    unsigned Id() const { return _program; }
    void Use() const;
    // -1 when the program has no such uniform (the driver may drop unused ones).
    int Uniform(const char* name) const;

private:
    unsigned _program = 0;
};

} // namespace Kiln
