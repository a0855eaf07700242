#include "backends/gl/StreamBuffer.hpp"

#include "backends/gl/GlApi.hpp"

namespace Kiln {

StreamBuffer::StreamBuffer() {
    glGenBuffers(static_cast<GLsizei>(Count), _buffers.data());
}

StreamBuffer::~StreamBuffer() {
    glDeleteBuffers(static_cast<GLsizei>(Count), _buffers.data());
}

void StreamBuffer::Begin(std::size_t bytes) {
    _current = (_current + 1) % Count;
    Bind();
    // Room to grow: a scene that gains a few objects does not ask for new storage every frame.
    if (_capacity[_current] < bytes) {
        _capacity[_current] = bytes + bytes / 2 + 1024;
    }
    // Handing the storage back before writing tells the driver the old contents are not needed, so it
    // never waits for draws still reading them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity[_current]), nullptr, GL_STREAM_DRAW);
}

void StreamBuffer::Write(std::size_t offset, const void* data, std::size_t bytes) const {
    if (bytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), data);
    }
}

void StreamBuffer::Bind() const {
    glBindBuffer(GL_ARRAY_BUFFER, _buffers[_current]);
}

} // namespace Kiln
