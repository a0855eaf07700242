// The program on a desktop, run as a program: in a window (a virtual display from xvfb-run where there
// is no display), for screenshots and for level previews. Without the window backend, or without any
// display, they skip.
#include "Options.hpp"
#include "Program.hpp"
#include "Varnholt/Tools/Desktop.hpp"
#include "Varnholt/Tools/FixtureContent.hpp"

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#ifndef VARNHOLT_PROGRAM
// Used when the build does not define the program's path; a bare name is then looked up by the
// shell on its search path.
#define VARNHOLT_PROGRAM "varnholt"
#endif

namespace VarnholtApp {

namespace Desktop = Varnholt::Tools::Desktop;
namespace {

using VarnholtToolsTests::FixtureContentFolder;
using VarnholtToolsTests::FixtureCopy;
using VarnholtToolsTests::ReadFile;

// PNG stores its numbers with the highest byte first, so 00 00 00 D8 reads as 216.
std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

class DesktopProgram : public testing::Test {
protected:
    // A skip in SetUp also keeps the test body from running, so the tests can count on a usable
    // prefix.
    void SetUp() override {
        if (!Desktop::Built()) {
            GTEST_SKIP() << "built without the window backend";
        }
        const char* display = std::getenv("DISPLAY");
        // An empty DISPLAY counts as no display, just like one that is not set.
        if (display != nullptr && *display != '\0') {
            _prefix = "";
        } else if (std::system("command -v xvfb-run >/dev/null 2>&1") == 0) {
            // Each test is a process of its own and these run side by side: starting the search for a free
            // display number at one of the process's own keeps two of them from taking the same number.
            _prefix =
                "xvfb-run -a -n " + std::to_string(100 + getpid() % 800) + " -s '-screen 0 1280x1024x24' ";
        } else {
            GTEST_SKIP() << "no display and no xvfb-run";
        }
    }

    // Runs the program with the fixture content (or `content`); returns its exit status, its output in `out`.
    int Run(const std::string& args, const std::filesystem::path& content = FixtureContentFolder()) {
        const std::string outFile = (temp / "out.txt").string();
        // The single quotes keep paths with spaces in one piece. Errors go to the same file as the
        // output, so a test can look for either kind of message in out.
        const std::string command = _prefix + "'" + VARNHOLT_PROGRAM + "' " + args + " --content '" +
                                    content.string() + "' >'" + outFile + "' 2>&1";
        const int status = std::system(command.c_str());
        out = ReadFile(outFile);
        // A program that did not exit normally, for instance one killed by a signal, gives -1,
        // which matches neither the 0 nor the 1 the tests ask for.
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
    // 33 bytes are the 8 of the signature plus the 25 of the IHDR chunk. Inside it the width
    // starts at 8 + 4 (length) + 4 (type) = 16 and the height at 20.
    ASSERT_GT(png.size(), 33u) << out;
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(BigEndian(png, 16), 216u);
    EXPECT_EQ(BigEndian(png, 20), 384u);
}

// An animated WebP: a RIFF "WEBP" file with the extended header, its animation chunk and one frame
// chunk per picture (12 a second).
TEST_F(DesktopProgram, AClipIsAnAnimatedWebpOfItsPictures) {
    const int status = Run("--clip '" + Path("clip.webp") + "' --at 0.5 --for 0.5 --seed 4 --size 108x192");
    // Looked at before the exit status, since a program built without the encoder cannot succeed
    // here and should skip, not fail.
    if (out.find("no WebP encoder") != std::string::npos) {
        GTEST_SKIP() << "built without libwebp";
    }
    ASSERT_EQ(status, 0) << out;
    const std::string webp = ReadFile(Path("clip.webp"));
    ASSERT_GT(webp.size(), 30u) << out;
    EXPECT_EQ(webp.substr(0, 4), "RIFF");
    // Eight letters across two fields: the file's form, WEBP, and the name of its first chunk,
    // VP8X.
    EXPECT_EQ(webp.substr(8, 8), "WEBPVP8X");
    EXPECT_NE(webp.find("ANIM"), std::string::npos);
    int frames = 0;
    for (std::size_t at = webp.find("ANMF"); at != std::string::npos; at = webp.find("ANMF", at + 4)) {
        ++frames;
    }
    // Half a second at 12 pictures a second gives 6.
    EXPECT_EQ(frames, 6);
    EXPECT_NE(out.find("6 pictures"), std::string::npos) << out;
}

TEST_F(DesktopProgram, AClipThatCannotBeWrittenFails) {
    // The status must be exactly 1, an orderly failure; a crash would come back as -1.
    EXPECT_EQ(Run("--clip '" + Path("no/such/folder/clip.webp") + "' --at 0 --for 0.2 --size 64x64"), 1)
        << out;
    EXPECT_NE(out.find("cannot write the clip"), std::string::npos) << out;
}

TEST_F(DesktopProgram, AScreenshotThatCannotBeWrittenFails) {
    EXPECT_EQ(Run("--screenshot '" + Path("no/such/folder/shot.png") + "' --at 0 --size 64x64"), 1) << out;
    EXPECT_NE(out.find("cannot write the screenshot"), std::string::npos) << out;
}

TEST_F(DesktopProgram, AWindowWithABotStopsAtTheAskedForEndings) {
    ASSERT_EQ(Run("--window --bot careful --levels 1 --level 1 --seed 1"), 0) << out;
    EXPECT_NE(out.find("varnholt: 1 level endings in "), std::string::npos) << out;
}

// A decoded image as a flat list of colours, row by row from the top left, for tests that ask how
// much of a colour is in it.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::array<int, 3>> pixels;

    static Picture Load(const std::string& file) {
        Picture picture;
        int channels = 0;
        // The last argument asks for three channels whatever the file holds, so pixel i always
        // starts at data[i * 3]. If the file cannot be read the list stays empty.
        unsigned char* data = stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 3);
        if (data) {
            for (int i = 0; i < picture.width * picture.height; ++i) {
                picture.pixels.push_back({data[i * 3], data[i * 3 + 1], data[i * 3 + 2]});
            }
            stbi_image_free(data);
        }
        return picture;
    }
    // Each channel must be within the tolerance on its own. With {255, 140, 13} and 30, green may
    // run from 110 to 170 and blue from 0 to 43.
    int CountNear(std::array<int, 3> color, int tolerance) const {
        int count = 0;
        for (const auto& p : pixels) {
            count += std::abs(p[0] - color[0]) <= tolerance && std::abs(p[1] - color[1]) <= tolerance &&
                             std::abs(p[2] - color[2]) <= tolerance
                         ? 1
                         : 0;
        }
        return count;
    }
};

TEST_F(DesktopProgram, PreviewsAreOnePictureOfTheAskedForSizePerLevelWithTheBotsPath) {
    // Edits a copy, so the fixture folder the other tests use keeps its levels.
    FixtureCopy content;
    content.Edit("Scenes/Game", [](nlohmann::json& scene) {
        // Indexes start at 0, so this takes out the third level. That is why level-03.png must not
        // exist at the end.
        scene["objects"][0]["components"][1]["fields"]["levels"].erase(2); // two levels
    });
    // Neither of the two folders exists yet; the program has to create both.
    const std::string folder = Path("previews/new");
    ASSERT_EQ(Run("--previews '" + folder + "' --size 240x320", content.Folder()), 0) << out;
    for (const char* name : {"level-01.png", "level-02.png"}) {
        const Picture picture = Picture::Load(folder + "/" + name);
        ASSERT_EQ(picture.width, 240) << name << "\n" << out;
        ASSERT_EQ(picture.height, 320) << name;
        EXPECT_GT(picture.CountNear({255, 0, 255}, 40), 100) << name << ": the path's magenta line";
        // Takes two samples as likely background colours: the top left corner and the middle of
        // the list, which at 240x320 is index 38400, the first pixel of row 160. If either colour
        // filled 57600 pixels, three quarters of the picture, it would count as blank.
        const int commonest = std::max(picture.CountNear(picture.pixels[0], 8),
                                       picture.CountNear(picture.pixels[picture.pixels.size() / 2], 8));
        EXPECT_LT(commonest, 240 * 320 * 3 / 4) << name << ": not one colour";
    }
    EXPECT_FALSE(std::filesystem::exists(folder + "/level-03.png"));
    EXPECT_NE(out.find("level-02.png (240x320): the careful bot won"), std::string::npos) << out;
}

TEST_F(DesktopProgram, AScreenshotWithTheEditorsShapesShowsTheTriggerWires) {
    const std::string plain = Path("plain.png");
    const std::string drawn = Path("drawn.png");
    // Both shots share time, seed, level and size, so the flag is the only difference. The plain
    // one must hold no orange at all, or the count in the other would say nothing about the wires.
    ASSERT_EQ(Run("--screenshot '" + plain + "' --at 1 --seed 4 --level 1 --size 216x384"), 0) << out;
    ASSERT_EQ(Run("--screenshot '" + drawn + "' --at 1 --seed 4 --level 1 --size 216x384 --debug-draw"), 0)
        << out;
    const std::array<int, 3> orange{255, 140, 13}; // EditorShapes::TriggerColor
    EXPECT_EQ(Picture::Load(plain).CountNear(orange, 30), 0);
    EXPECT_GT(Picture::Load(drawn).CountNear(orange, 30), 20);
}

// Without a display the program plays headless, as it always did: the bot plays and the run ends.
TEST(DesktopChoice, WithoutADisplayARunIsHeadless) {
    std::ostringstream runOut;
    std::ostringstream runErr;
    // The final false tells the program there is no display, so the result does not depend on the
    // machine the test runs on.
    const int status =
        Program::Run({"--level", "1", "--seed", "3", "--content", FixtureContentFolder().string()}, {},
                     runOut, runErr, false);
    EXPECT_EQ(status, Program::Success) << runErr.str();
    EXPECT_NE(runOut.str().find("1 level endings in"), std::string::npos) << runOut.str();
}

TEST(DesktopChoice, WithoutADisplayTheWindowsOverlaysAreRefused) {
    // These options draw over a window, so without one the program must refuse them by name
    // instead of quietly ignoring them.
    for (const char* option : {"--debug-draw", "--show-fps"}) {
        std::ostringstream runOut;
        std::ostringstream runErr;
        const int status =
            Program::Run({option, "--level", "1", "--content", FixtureContentFolder().string()}, {}, runOut,
                         runErr, false);
        EXPECT_EQ(status, Program::BadUsage) << option;
        EXPECT_NE(runErr.str().find(std::string(option) + " is for a window"), std::string::npos)
            << runErr.str();
    }
}

} // namespace
} // namespace VarnholtApp
