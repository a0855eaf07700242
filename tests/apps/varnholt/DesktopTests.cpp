// The program on a desktop, run as a program: in a window (a virtual display from xvfb-run where there
// is no display) and for screenshots. Without the window backend, or without any display, they skip.
#include "Desktop.hpp"
#include "FixtureContent.hpp"
#include "Options.hpp"
#include "Program.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#ifndef VARNHOLT_PROGRAM
#define VARNHOLT_PROGRAM "varnholt"
#endif

namespace VarnholtApp {
namespace {

using VarnholtAppTests::FixtureContentFolder;
using VarnholtAppTests::ReadFile;

std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

class DesktopProgram : public testing::Test {
protected:
    void SetUp() override {
        if (!Desktop::Built()) {
            GTEST_SKIP() << "built without the window backend";
        }
        const char* display = std::getenv("DISPLAY");
        if (display != nullptr && *display != '\0') {
            _prefix = "";
        } else if (std::system("command -v xvfb-run >/dev/null 2>&1") == 0) {
            _prefix = "xvfb-run -a -s '-screen 0 1280x1024x24' ";
        } else {
            GTEST_SKIP() << "no display and no xvfb-run";
        }
    }

    // Runs the program with the fixture content; returns its exit status, its output in `out`.
    int Run(const std::string& args) {
        const std::string outFile = (temp / "out.txt").string();
        // The system's OpenGL driver keeps allocations to the end of the process that the leak checker
        // cannot trace back (no frames of ours); the program's own code is leak-checked in process.
        const std::string command = "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 " + _prefix +
                                    "'" + VARNHOLT_PROGRAM + "' " + args + " --content '" +
                                    FixtureContentFolder().string() + "' >'" + outFile + "' 2>&1";
        const int status = std::system(command.c_str());
        out = ReadFile(outFile);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Path(const char* name) const { return (temp / name).string(); }

    std::string out;
    KilnTests::TempDirectory temp;

private:
    std::string _prefix;
};

TEST_F(DesktopProgram, AScreenshotIsAPngOfTheAskedForSize) {
    ASSERT_EQ(Run("--screenshot '" + Path("shot.png") + "' --at 2 --seed 4 --size 216x384"), 0) << out;
    const std::string png = ReadFile(Path("shot.png"));
    ASSERT_GT(png.size(), 33u) << out;
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(BigEndian(png, 16), 216u);
    EXPECT_EQ(BigEndian(png, 20), 384u);
}

TEST_F(DesktopProgram, AScreenshotThatCannotBeWrittenFails) {
    EXPECT_EQ(Run("--screenshot '" + Path("no/such/folder/shot.png") + "' --at 0 --size 64x64"), 1) << out;
    EXPECT_NE(out.find("cannot write the screenshot"), std::string::npos) << out;
}

TEST_F(DesktopProgram, AWindowWithABotStopsAtTheAskedForEndings) {
    ASSERT_EQ(Run("--window --bot careful --levels 1 --level 1 --seed 1"), 0) << out;
    EXPECT_NE(out.find("varnholt: 1 level endings in "), std::string::npos) << out;
}

// Without a display the program plays headless, as it always did: the bot plays and the run ends.
TEST(DesktopChoice, WithoutADisplayARunIsHeadless) {
    std::ostringstream runOut;
    std::ostringstream runErr;
    const int status =
        Program::Run({"--level", "1", "--seed", "3", "--content", FixtureContentFolder().string()}, {},
                     runOut, runErr, false);
    EXPECT_EQ(status, Program::Success) << runErr.str();
    EXPECT_NE(runOut.str().find("1 level endings in"), std::string::npos) << runOut.str();
}

} // namespace
} // namespace VarnholtApp
