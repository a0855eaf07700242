// Shader sources are written once, in the common ground of GLSL 3.30 core and GLSL ES 3.00 (explicit
// attribute and output locations, texture(), no fixed-function state). Only the first lines differ: the
// version line, and for ES the default precisions. They are chosen when the program is built.
#pragma once

#include <string>
#include <string_view>

namespace Kiln {

enum class ShaderDialect { Desktop330, Es300 };

class ShaderSource {
public:
    // The dialect of the current context, from its version string ("OpenGL ES 3.0 ..." or "3.3 ...").
    static ShaderDialect DialectOf(std::string_view glVersionString);
    // The body with the dialect's preamble in front of it.
    static std::string WithVersion(std::string_view body, ShaderDialect dialect);
};

} // namespace Kiln
