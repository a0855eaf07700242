/*
 * Compiles two shader stages, links them into a program and owns that program until it is
 * destroyed or moved away. Failures surface as a runtime_error carrying GL's log. The destructor
 * does not run for an object whose constructor threw, so each failing path deletes what it made
 * before throwing. A program name of 0 means nothing is owned.
 */
#include "backends/gl/ShaderProgram.hpp"

#include "backends/gl/GlApi.hpp"

#include <stdexcept>
#include <utility>

namespace Kiln {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
              : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log;
}

GLuint Compile(std::string_view name, GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log goes with the shader, so it is copied out before the delete.
        const std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error(std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader: " + log);
    }
    return shader;
}

} // namespace

ShaderProgram::ShaderProgram(std::string_view name, std::string_view vertexBody,
                             std::string_view fragmentBody, ShaderDialect dialect) {
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, ShaderSource::WithVersion(vertexBody, dialect));
    GLuint fragment = 0;
    // The vertex shader already exists and would be left behind if the fragment stage threw.
    try {
        fragment = Compile(name, GL_FRAGMENT_SHADER, ShaderSource::WithVersion(fragmentBody, dialect));
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glLinkProgram(_program);
    // Deleting an attached shader only marks it; GL frees it once the program is gone too.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        const std::string log = InfoLog(_program, true);
        glDeleteProgram(_program);
        _program = 0;
        throw std::runtime_error(std::string(name) + " program: " + log);
    }
}

ShaderProgram::~ShaderProgram() {
    if (_program) {
        glDeleteProgram(_program);
    }
}

// Leaving 0 behind keeps a single owner, so the source's destructor deletes nothing.
ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept : _program(std::exchange(other._program, 0)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
    if (this != &other) {
        if (_program) {
            glDeleteProgram(_program);
        }
        _program = std::exchange(other._program, 0);
    }
    return *this;
}

void ShaderProgram::Use() const {
    glUseProgram(_program);
}

// GL answers -1 for a name the linked program does not use, and setting a uniform at -1 is
// silently ignored, so a misspelt name raises no error.
int ShaderProgram::Uniform(const char* name) const {
    return glGetUniformLocation(_program, name);
}

} // namespace Kiln
