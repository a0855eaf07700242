// The binary glTF container (.glb): a 12-byte header ("glTF", version 2, total length) and then chunks,
// each an 8-byte header (length, type) followed by its bytes. The first chunk is the JSON document; an
// optional second one ("BIN") holds the binary buffer; chunks of other types are skipped.
//
// The whole layout is checked here, before any document parsing, so that every later read stays inside
// the file: a wrong magic or version, a length that disagrees with the file's size, a chunk that runs
// past the end or a missing JSON chunk is a ContentError naming the file.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace Kiln {

class GlbContainer {
public:
    static constexpr std::uint32_t Magic = 0x46546C67;     // "glTF" read as a little-endian number
    static constexpr std::uint32_t JsonChunk = 0x4E4F534A; // "JSON"
    static constexpr std::uint32_t BinChunk = 0x004E4942;  // "BIN\0"
    static constexpr std::uint32_t Version = 2;

    // `file` names the source in messages. The spans point into `bytes`.
    static GlbContainer Read(std::span<const unsigned char> bytes, std::string_view file);

    std::span<const unsigned char> Json() const { return _json; }
    std::span<const unsigned char> Binary() const { return _binary; } // empty when there is none

private:
    std::span<const unsigned char> _json;
    std::span<const unsigned char> _binary;
};

} // namespace Kiln
