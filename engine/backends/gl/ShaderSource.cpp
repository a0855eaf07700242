/*
 * Tells desktop GL from GL ES by the context's version string and prefixes shader bodies with the
 * matching preamble.
 */
#include "backends/gl/ShaderSource.hpp"

namespace Kiln {

ShaderDialect ShaderSource::DialectOf(std::string_view glVersionString) {
    return glVersionString.find("OpenGL ES") != std::string_view::npos ? ShaderDialect::Es300
                                                                       : ShaderDialect::Desktop330;
}

std::string ShaderSource::WithVersion(std::string_view body, ShaderDialect dialect) {
    // GLSL accepts a version directive only ahead of all other code, so a body must not carry one.
    std::string source = dialect == ShaderDialect::Es300
                             ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                             : "#version 330 core\n";
    source += body;
    return source;
}

} // namespace Kiln
