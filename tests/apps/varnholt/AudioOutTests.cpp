#include "Program.hpp"
#include "Varnholt/Tools/FixtureContent.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace VarnholtApp {
namespace {

using VarnholtToolsTests::FixtureContentFolder;
using VarnholtToolsTests::ReadFile;

std::uint32_t U32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

std::uint16_t U16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

class AudioOut : public testing::Test {
protected:
    int Run(std::vector<std::string> args) {
        args.insert(args.end(),
                    {"--level", "2", "--seed", "5", "--content", FixtureContentFolder().string()});
        std::ostringstream out;
        return Program::Run(args, {}, out, err);
    }
    std::string Path(const char* name) const { return (temp / name).string(); }

    std::ostringstream err;
    KilnTests::TempDirectory temp;
};

TEST_F(AudioOut, WritesTheWholeRunAsAWavWithoutChangingTheTrace) {
    ASSERT_EQ(Run({"--trace", Path("quiet.jsonl")}), Program::Success) << err.str();
    ASSERT_EQ(Run({"--trace", Path("heard.jsonl"), "--audio-out", Path("run.wav")}), Program::Success)
        << err.str();
    EXPECT_EQ(ReadFile(Path("heard.jsonl")), ReadFile(Path("quiet.jsonl")));

    const std::string wav = ReadFile(Path("run.wav"));
    ASSERT_GT(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(U32(wav, 4), wav.size() - 8);
    EXPECT_EQ(wav.substr(8, 4), "WAVE");
    EXPECT_EQ(U16(wav, 20), 1); // PCM
    EXPECT_EQ(U16(wav, 22), 2); // stereo
    EXPECT_EQ(U32(wav, 24), 48000u);
    EXPECT_EQ(U16(wav, 34), 16);
    EXPECT_EQ(wav.substr(36, 4), "data");
    EXPECT_EQ(U32(wav, 40), wav.size() - 44);
    // The level plays sounds (gates, bites, the ending): not every sample is zero.
    const bool heard = wav.find_first_not_of('\0', 44) != std::string::npos;
    EXPECT_TRUE(heard);
}

TEST_F(AudioOut, AFileThatCannotBeWrittenIsABadCommandLine) {
    EXPECT_EQ(Run({"--audio-out", Path("missing/folder/run.wav")}), Program::BadUsage);
    EXPECT_NE(err.str().find("cannot write the audio file"), std::string::npos) << err.str();
}

} // namespace
} // namespace VarnholtApp
