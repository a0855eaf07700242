// A vertex buffer rewritten every frame. Each frame hands the old storage back to the driver before
// writing (so no write waits for draws still reading the last frame's data) and rotates through a few
// buffers; the sizes asked for only grow, so a steady frame asks for the same storage every time.
#pragma once

#include <array>
#include <cstddef>

namespace Kiln {

class StreamBuffer {
public:
    StreamBuffer();
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    // Moves to the next buffer, binds it as the array buffer and makes room for `bytes`.
    void Begin(std::size_t bytes);
    // Writes into the current buffer at `offset` (bound as the array buffer).
    void Write(std::size_t offset, const void* data, std::size_t bytes) const;
    void Bind() const;

private:
    static constexpr std::size_t Count = 3;
    std::array<unsigned, Count> _buffers{};
    std::array<std::size_t, Count> _capacity{};
    std::size_t _current = 0;
};

} // namespace Kiln
