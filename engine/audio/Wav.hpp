#pragma once

#include "audio/AudioFormat.hpp"

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace Kiln {

// 16-bit PCM WAV, the form every player and sox read. Float samples are clamped to [-1, 1] and rounded.
// Throws std::out_of_range for a sample rate or channel count that is not positive, and for a sample
// count that is not a whole number of frames or does not fit the format's 4 GiB limit.
std::vector<std::uint8_t> EncodeWav(std::span<const float> interleaved, int sampleRate = AudioSampleRate,
                                    int channels = AudioChannels);

// Writes EncodeWav's bytes to the file, replacing it. Returns false, after one error in the log naming
// the file, when it cannot be written completely.
[[nodiscard]] bool WriteWav(const std::filesystem::path& path, std::span<const float> interleaved,
                            int sampleRate = AudioSampleRate, int channels = AudioChannels);

} // namespace Kiln
