/*
 * Encodes a few samples and reads the bytes back with small helpers, so the header is checked
 * field by field without a decoder. The file test then compares what WriteWav put on disk with
 * EncodeWav's bytes for the same samples, and a captured log shows that a failed write is
 * reported.
 */
#include "audio/Wav.hpp"

#include "core/Log.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

namespace Kiln {
namespace {

std::uint32_t U32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    // Lowest byte first. The top byte is widened to unsigned before the shift, since a value of
    // 128 or more would not fit a signed int.
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}
std::uint16_t U16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}
std::string Tag(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    // Tags are four characters with no terminator, so the length is fixed here.
    return std::string(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at) + 4);
}

TEST(Wav, EncodesA16BitPcmFileWithAHeaderThatMatchesTheSamples) {
    const std::vector<float> samples{0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -3.0f};
    const std::vector<std::uint8_t> wav = EncodeWav(samples);
    ASSERT_EQ(wav.size(), 44u + 12u);
    EXPECT_EQ(Tag(wav, 0), "RIFF");
    // The RIFF size leaves out the tag and the size field itself, 8 bytes.
    EXPECT_EQ(U32(wav, 4), wav.size() - 8);
    EXPECT_EQ(Tag(wav, 8), "WAVE");
    EXPECT_EQ(Tag(wav, 12), "fmt ");
    EXPECT_EQ(U16(wav, 20), 1);       // PCM
    EXPECT_EQ(U16(wav, 22), 2);       // channels
    EXPECT_EQ(U32(wav, 24), 48000u);  // sample rate
    EXPECT_EQ(U32(wav, 28), 192000u); // bytes per second
    EXPECT_EQ(U16(wav, 32), 4);       // bytes per frame
    EXPECT_EQ(U16(wav, 34), 16);
    EXPECT_EQ(Tag(wav, 36), "data");
    EXPECT_EQ(U32(wav, 40), 12u);
    // Full scale is 32767 both ways, and 0.5 gives 16383.5, which rounds to 16384.
    const std::int16_t expected[] = {0, 32767, -32767, 16384, 32767, -32767}; // clamped past full scale
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(static_cast<std::int16_t>(U16(wav, 44 + 2 * i)), expected[i]) << i;
    }
}

TEST(Wav, RefusesFormatsItCannotDescribe) {
    const std::vector<float> three(3);
    EXPECT_THROW(EncodeWav(three), std::out_of_range); // not whole stereo frames
    // One channel makes three samples valid, leaving the zero rate as the sole fault.
    EXPECT_THROW(EncodeWav(three, 0, 1), std::out_of_range);
    EXPECT_THROW(EncodeWav(three, 48000, 0), std::out_of_range);
    EXPECT_EQ(EncodeWav(three, 22050, 1).size(), 44u + 6u);
}

TEST(Wav, WritesTheFileAndReportsAFileItCannotWrite) {
    // The process id keeps test runs side by side from sharing a file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("kiln-wav-" + std::to_string(::getpid()) + ".wav");
    const std::vector<float> samples{0.25f, -0.25f};
    ASSERT_TRUE(WriteWav(path, samples));
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> written{std::istreambuf_iterator<char>(file), {}};
    EXPECT_EQ(written, EncodeWav(samples));
    std::filesystem::remove(path);

    // Capture must begin before the write that fails, or the error would be missed.
    LogCapture log;
    EXPECT_FALSE(WriteWav(path / "no-such-directory" / "x.wav", samples));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("no-such-directory", LogLevel::Error));
}

} // namespace
} // namespace Kiln
