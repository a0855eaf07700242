/*
 * Runs the program in-process on fixture content and reads back the WAV and trace files it leaves
 * in a temporary folder. The WAV is checked byte by byte against the header layout, and its
 * samples are searched for anything but zero. Traces of runs with the same seed are compared as
 * whole files, so that neither writing audio nor the stored sound settings may alter the play. A
 * path that cannot be written must end in a usage error.
 */
#include "Program.hpp"
#include "Varnholt/Tools/FixtureContent.hpp"
#include "storage/OpenStore.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace VarnholtApp {
namespace {

using VarnholtToolsTests::FixtureContentFolder;
using VarnholtToolsTests::ReadFile;

// Reads four bytes with the lowest first, as WAV stores them, starting from the highest: 80 BB 00
// 00 gives 0xBB80 = 48000. The cast to unsigned char keeps bytes above 127 from turning negative.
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
        // The same level, seed and content for every call, so two runs differ only in the
        // arguments a test passes.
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
    // The RIFF size leaves out its own eight bytes of tag and length; the data size further down
    // leaves out the whole 44-byte header.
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

// Sound and music on or off, in the store the run starts from: the play is the same in every case, only
// the samples differ, and with the sound off they are silence.
TEST_F(AudioOut, TheSettingsChangeWhatIsHeardButNeverTheTrace) {
    struct Case {
        const char* name;
        int sound;
        int music;
    };
    const Case cases[] = {{"both", 1, 1}, {"effects", 1, 0}, {"musicOnly", 0, 1}, {"none", 0, 0}};
    std::map<std::string, std::string> wavs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string data = Path(c.name);
        {
            // The inner block closes this store before the program opens the same folder.
            const auto store = Kiln::OpenStore(data);
            store->SetInt("sound", c.sound);
            store->SetInt("music", c.music);
        }
        std::ostringstream out;
        ASSERT_EQ(Program::Run({"--levels", "1", "--seed", "5", "--content", FixtureContentFolder().string(),
                                "--data-dir", data, "--trace", Path(c.name) + ".jsonl", "--audio-out",
                                Path(c.name) + ".wav"},
                               {}, out, err),
                  Program::Success)
            << err.str();
        // "both" comes first in the table, so its trace is already there when the later cases are
        // compared with it.
        EXPECT_EQ(ReadFile(Path(c.name) + ".jsonl"), ReadFile(Path("both.jsonl")));
        wavs[c.name] = ReadFile(Path(c.name) + ".wav");
        const bool heard = wavs[c.name].find_first_not_of('\0', 44) != std::string::npos;
        // Music alone must be silent too: with sound at 0, the music setting makes no difference.
        EXPECT_EQ(heard, c.sound == 1);
    }
    EXPECT_NE(wavs["both"], wavs["effects"]);
    // Switching the music off changes the samples but not how long the recording is.
    EXPECT_EQ(wavs["both"].size(), wavs["effects"].size());
}

TEST_F(AudioOut, AFileThatCannotBeWrittenIsABadCommandLine) {
    EXPECT_EQ(Run({"--audio-out", Path("missing/folder/run.wav")}), Program::BadUsage);
    EXPECT_NE(err.str().find("cannot write the audio file"), std::string::npos) << err.str();
}

} // namespace
} // namespace VarnholtApp
