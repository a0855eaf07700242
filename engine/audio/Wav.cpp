/*
 * Turns interleaved float samples into a complete 16-bit WAV image in memory and, on request,
 * writes it to disk. EncodeWav checks its arguments first, so the data size is known to fit its
 * 32-bit field before the header is built. WriteWav encodes before it opens the file, so rejected
 * arguments throw and leave an existing file as it was.
 */
#include "audio/Wav.hpp"

#include "core/Log.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string_view>

namespace Kiln {
namespace {

constexpr std::size_t HeaderBytes = 44;
constexpr int BytesPerSample = 2;

// Shifting puts the low byte first whatever the machine's byte order: 0x01020304 becomes 04 03 02
// 01.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}
void PutTag(std::vector<std::uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

std::int16_t ToPcm16(float sample) {
    // NaN needs its own test, because clamping does not turn it into a number and lround has no
    // defined result for it.
    const float clamped = std::isnan(sample) ? 0.0f : std::clamp(sample, -1.0f, 1.0f);
    // The scale is the same on both sides: -1 gives -32767 and 1 gives 32767, so -32768 does not
    // occur.
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
}

void PutHeader(std::vector<std::uint8_t>& out, std::uint32_t dataBytes, int sampleRate, int channels) {
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 100 data bytes give 136.
    PutU32(out, dataBytes + HeaderBytes - 8);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1); // integer PCM
    PutU16(out, static_cast<std::uint16_t>(channels));
    PutU32(out, static_cast<std::uint32_t>(sampleRate));
    PutU32(out, static_cast<std::uint32_t>(sampleRate * channels * BytesPerSample));
    PutU16(out, static_cast<std::uint16_t>(channels * BytesPerSample));
    PutU16(out, 8 * BytesPerSample);
    PutTag(out, "data");
    PutU32(out, dataBytes);
}

} // namespace

std::vector<std::uint8_t> EncodeWav(std::span<const float> interleaved, int sampleRate, int channels) {
    if (sampleRate <= 0) {
        throw std::out_of_range(fmt::format("sampleRate: {}", sampleRate));
    }
    // Bytes per frame go into a 16-bit header field, which limits 2-byte samples to 32767
    // channels.
    if (channels <= 0 || channels > std::numeric_limits<std::uint16_t>::max() / BytesPerSample) {
        throw std::out_of_range(fmt::format("channels: {}", channels));
    }
    const std::uint64_t dataBytes = static_cast<std::uint64_t>(interleaved.size()) * BytesPerSample;
    // The modulo relies on the check above having ruled out zero channels. An empty span passes
    // and gives a header alone.
    if (interleaved.size() % static_cast<std::size_t>(channels) != 0 ||
        dataBytes > std::numeric_limits<std::uint32_t>::max() - HeaderBytes) {
        throw std::out_of_range(fmt::format("samples: {}", interleaved.size()));
    }
    std::vector<std::uint8_t> out;
    out.reserve(HeaderBytes + dataBytes);
    PutHeader(out, static_cast<std::uint32_t>(dataBytes), sampleRate, channels);
    for (float sample : interleaved) {
        PutU16(out, static_cast<std::uint16_t>(ToPcm16(sample)));
    }
    return out;
}

bool WriteWav(const std::filesystem::path& path, std::span<const float> interleaved, int sampleRate,
              int channels) {
    const std::vector<std::uint8_t> bytes = EncodeWav(interleaved, sampleRate, channels);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    // A failed open or write leaves the stream in a failed state, and close flushes what is
    // buffered, so one test here covers all three.
    if (!file) {
        Log::Error(fmt::format("Cannot write the audio file {}", path.string()));
        return false;
    }
    return true;
}

} // namespace Kiln
