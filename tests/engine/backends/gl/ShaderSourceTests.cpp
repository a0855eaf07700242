/*
 * Checks how an OpenGL version string selects a shader dialect, and how one shared body gets the
 * first lines of that dialect.
 */
#include "backends/gl/ShaderSource.hpp"

#include <gtest/gtest.h>

namespace {

using Kiln::ShaderDialect;
using Kiln::ShaderSource;

TEST(ShaderSource, OneBodyServesBothDialectsWithTheirOwnFirstLines) {
    EXPECT_EQ(ShaderSource::DialectOf("4.5 (Core Profile) Mesa 22.3.6"), ShaderDialect::Desktop330);
    EXPECT_EQ(ShaderSource::DialectOf("OpenGL ES 3.0 (WebGL 2.0)"), ShaderDialect::Es300);
    const std::string desktop = ShaderSource::WithVersion("void main() {}\n", ShaderDialect::Desktop330);
    const std::string es = ShaderSource::WithVersion("void main() {}\n", ShaderDialect::Es300);
    // Searching backwards from position 0 can only match at the start, so 0 here means the source
    // begins with this text.
    EXPECT_EQ(desktop.rfind("#version 330 core\n", 0), 0u);
    EXPECT_EQ(es.rfind("#version 300 es\nprecision highp float;\n", 0), 0u);
    EXPECT_EQ(desktop.substr(desktop.find('\n') + 1), "void main() {}\n");
    EXPECT_NE(es.find("void main() {}\n"), std::string::npos);
}

} // namespace
