/*
 * Splits a binary glTF file into its JSON document and its binary data. CheckHeader runs first and
 * proves that the stated length equals the real one; the loop then walks the chunks, checking each
 * length before the bytes are used. The first chunk must be JSON, and chunks of other types are
 * stepped over. Each failure is a ContentError naming the file.
 */
#include "assets/GlbContainer.hpp"

#include "scene/FieldJson.hpp"

#include <limits>
#include <string>

namespace Kiln {
namespace {

constexpr std::size_t HeaderSize = 12;
constexpr std::size_t ChunkHeaderSize = 8;

[[noreturn]] void Fail(std::string_view file, const std::string& message) {
    throw ContentError(std::string(file) + ": " + message);
}

// The container is little-endian whatever the machine.
std::uint32_t ReadWord(std::span<const unsigned char> bytes, std::size_t at) {
    // The caller makes sure four bytes are there. Bytes 10 01 00 00 (hex) give 0x10 + 0x100 = 272.
    // Each byte is widened to unsigned before its shift, so a high top byte cannot land in a sign
    // bit.
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

void CheckHeader(std::span<const unsigned char> bytes, std::string_view file) {
    if (bytes.size() < HeaderSize) {
        Fail(file,
             "truncated: " + std::to_string(bytes.size()) + " bytes is shorter than the 12-byte header");
    }
    // Comes before the length test, so a file of another format is reported as such and not as
    // truncated.
    if (ReadWord(bytes, 0) != GlbContainer::Magic) {
        Fail(file, "bad magic: a binary glTF file starts with \"glTF\"");
    }
    if (const std::uint32_t version = ReadWord(bytes, 4); version != GlbContainer::Version) {
        Fail(file, "binary glTF version " + std::to_string(version) + " is not supported (only 2)");
    }
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) {
        Fail(file, "too large for a binary glTF file");
    }
    if (const std::uint32_t length = ReadWord(bytes, 8); length != bytes.size()) {
        Fail(file, std::string(length > bytes.size() ? "truncated: " : "") + "the header gives a length of " +
                       std::to_string(length) + " bytes but the file has " + std::to_string(bytes.size()));
    }
}

} // namespace

GlbContainer GlbContainer::Read(std::span<const unsigned char> bytes, std::string_view file) {
    CheckHeader(bytes, file);
    GlbContainer container;
    bool first = true;
    for (std::size_t at = HeaderSize; at < bytes.size();) {
        if (bytes.size() - at < ChunkHeaderSize) {
            Fail(file,
                 "truncated chunk: a chunk header at byte " + std::to_string(at) + " runs past the end");
        }
        const std::uint32_t length = ReadWord(bytes, at);
        const std::uint32_t type = ReadWord(bytes, at + 4);
        at += ChunkHeaderSize;
        // Compares with what remains instead of adding to the position, so a huge length cannot
        // wrap around. With 40 bytes and the first chunk's data at byte 20, a length of 20 fits
        // and 21 fails.
        if (length > bytes.size() - at) {
            Fail(file, "truncated chunk: a chunk of " + std::to_string(length) + " bytes at byte " +
                           std::to_string(at - ChunkHeaderSize) + " runs past the end of the file");
        }
        const auto data = bytes.subspan(at, length);
        if (first && type != JsonChunk) {
            Fail(file, "the first chunk is not the JSON document");
        }
        if (first) {
            container._json = data;
        } else if (type == BinChunk && container._binary.empty()) {
            // The first binary chunk with any data wins; later ones are skipped.
            container._binary = data;
        }
        first = false;
        // The next chunk header is expected right after this data; no padding is added to the
        // stated length.
        at += length;
    }
    // Catches a file that is only a header, where the loop never ran, and a JSON chunk of length
    // zero.
    if (first || container._json.empty()) {
        Fail(file, "no JSON document: the file has no JSON chunk");
    }
    return container;
}

} // namespace Kiln
