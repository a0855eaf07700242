// The game as drawn: for every level the game scene lists, the careful bot plays it headless and, at
// sampled moments (every second, each gate, each objective's start, middle and end, the ending), the
// frame is gathered without a device and read from the draw list's own rectangles: no world label
// drawn is over a UI rectangle, no farther label covers a nearer one drawn, and the runner's count
// badge (a UI element that follows the runner) is drawn under the rest of the HUD.
#include "Varnholt/Events/GameEventListener.hpp"
#include "Varnholt/Manager/GameManager.hpp"
#include "Varnholt/Play/FrameDriver.hpp"
#include "Varnholt/Play/HeadlessHost.hpp"
#include "Varnholt/Support/ShippedContent.hpp"
#include "Varnholt/Tools/Bot.hpp"
#include "Varnholt/UI/UICount.hpp"

#include "drawdata/FrameGatherer.hpp"
#include "drawdata/LabelLayer.hpp"
#include "input/ScreenSpace.hpp"
#include "storage/MemoryStore.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <vector>

namespace {

using Kiln::DrawList;
using Kiln::Rect;
using Kiln::WorldLabel;

constexpr double SampleEvery = 1.0;    // simulated seconds
constexpr double MiddleOfEating = 0.5; // an objective is sampled again this long after it starts
constexpr double LevelLimit = 600;     // simulated seconds: a level that has not ended by then fails

using VarnholtTesting::ShippedContent;

bool Overlap(const Rect& a, const Rect& b) {
    return Kiln::LabelLayer::Gap(a, b) < 0;
}

bool Drawn(const WorldLabel& label, const DrawList& list) {
    const Rect screen = Rect::FromMinMax({0, 0}, list.screenSize);
    return label.onScreen && label.opacity > 0 && Overlap(label.screen, screen);
}

std::string Describe(const WorldLabel& label) {
    return fmt::format("\"{}\" at ({:.0f}, {:.0f}) size {:.0f}x{:.0f}, depth {:.2f}", label.object->Name(),
                       label.screen.x, label.screen.y, label.screen.width, label.screen.height, label.depth);
}

// Asks for a sample at the moments worth a look, as the game announces them.
class Moments final : public Varnholt::Events::GameEventListener {
public:
    void OnGate(Varnholt::Definitions::MultiplierType, int, int, int) override { now = true; }
    void OnObjectiveStart(Varnholt::Events::ObjectiveKind, int, int) override {
        now = true;
        middleAt = seconds + MiddleOfEating;
    }
    void OnObjectiveEnd(Varnholt::Events::ObjectiveResult, int) override { now = true; }
    void OnLevelComplete(int, int, int) override { now = ended = true; }
    void OnLevelFail(int, int) override { now = ended = true; }

    double seconds = 0;
    double middleAt = -1;
    bool now = false;
    bool ended = false;
};

struct Tally {
    int samples = 0;
    int gaveWay = 0;  // labels drawn moved up or faded for a nearer one
    int underHud = 0; // labels faded under a UI rectangle
};

struct ScreenCase {
    const char* name;
    float width;
    float height;
};

class LabelLayering : public testing::TestWithParam<ScreenCase> {
protected:
    // Plays `level` to its ending with the careful bot, checking the frame at each sample.
    void PlayLevel(int level) {
        auto store = std::make_unique<Kiln::MemoryStore>();
        store->SetInt("level", level);
        const ScreenCase& size = GetParam();
        Varnholt::Play::HeadlessHost host(std::move(store), false,
                                          Kiln::ScreenSpace({size.width, size.height}).GameScreen());
        Varnholt::Play::GameEngineSetup setup;
        setup.seed = 7;
        setup.content = ShippedContent();
        Varnholt::Play::FrameDriver driver(host, std::move(setup),
                                           {.timescale = 1, .fixedStep = true, .frameCap = 0});
        Varnholt::Play::GameEngine& game = driver.Game();
        Moments moments;
        game.Events().Subscribe(moments);
        game.LoadGame();
        levelCount = static_cast<int>(Varnholt::Manager::GameManager::Instance()->levels.size());
        Varnholt::Tools::Bot bot(Varnholt::Tools::BotKind::Careful, 8);
        driver.SetInput(&bot);
        double nextSample = 0;
        while (!moments.ended && driver.Clock().Seconds() < LevelLimit) {
            driver.Frame();
            moments.seconds = driver.Clock().Seconds();
            const bool middle = moments.middleAt >= 0 && moments.seconds >= moments.middleAt;
            if (moments.now || middle || moments.seconds >= nextSample) {
                SCOPED_TRACE(fmt::format("level {} at {:.2f} s", level, moments.seconds));
                Check(game.Engine());
                moments.now = false;
                moments.middleAt = middle ? -1 : moments.middleAt;
                nextSample = moments.seconds + SampleEvery;
            }
        }
        game.Events().Unsubscribe(moments);
        EXPECT_TRUE(moments.ended) << "level " << level << " did not end";
    }

    void Check(Kiln::Engine& engine) {
        const DrawList& list = gatherer.Gather(engine.World(), engine.Render(), engine.Screen().Size());
        ++tally.samples;
        for (const WorldLabel& label : list.worldLabels) {
            if (!Drawn(label, list)) {
                tally.underHud += label.onScreen && label.lift == 0 && label.opacity < 1;
                continue;
            }
            tally.gaveWay += label.lift > 0 || label.opacity < 1;
            for (const Kiln::UiRect& ui : list.uiRects) {
                EXPECT_FALSE(Overlap(label.screen, ui.screen))
                    << Describe(label) << " is drawn over the UI's \"" << ui.object->Name() << "\"";
            }
            for (const WorldLabel& nearer : list.worldLabels) {
                // Where they overlap, the farther is drawn only as far as the nearer is not (a nearer
                // label fading out under the HUD hands over to the one behind it).
                if (Drawn(nearer, list) && nearer.depth < label.depth - Kiln::LabelLayer::DepthTie &&
                    Overlap(label.screen, nearer.screen)) {
                    EXPECT_LE(label.opacity, 1 - nearer.opacity + 1e-4f)
                        << Describe(label) << " covers the nearer " << Describe(nearer);
                }
            }
        }
        CheckCountBadgeUnderHud(list);
    }

    // Every other UI rectangle over the runner's badge comes after it in draw order.
    static void CheckCountBadgeUnderHud(const DrawList& list) {
        const auto isBadge = [](const Kiln::UiRect& ui) {
            return ui.object->GetComponent<Varnholt::UI::UICount>() != nullptr;
        };
        for (std::size_t b = 0; b < list.uiRects.size(); ++b) {
            if (!isBadge(list.uiRects[b])) {
                continue;
            }
            for (std::size_t i = 0; i < b; ++i) {
                EXPECT_TRUE(isBadge(list.uiRects[i]) ||
                            !Overlap(list.uiRects[i].screen, list.uiRects[b].screen))
                    << "the runner's count badge is drawn over \"" << list.uiRects[i].object->Name() << "\"";
            }
        }
    }

    Kiln::FrameGatherer gatherer;
    Tally tally;
    int levelCount = 1;
};

TEST_P(LabelLayering, EveryLevelKeepsItsLabelsUnderTheHudAndOutOfEachOthersWay) {
    for (int level = 1; level <= levelCount; ++level) {
        PlayLevel(level);
        if (HasFatalFailure()) {
            return;
        }
    }
    EXPECT_GT(levelCount, 1);
    EXPECT_GT(tally.samples, levelCount * 5);
    // The levels do bring labels into each other's way and up to the HUD: the rule was exercised.
    EXPECT_GT(tally.gaveWay, 0);
    EXPECT_GT(tally.underHud, 0);
}

// The two ends of the screens played on: a phone upright and a desktop window across (each plays every
// level, so two keep the run short).
INSTANTIATE_TEST_SUITE_P(Screens, LabelLayering,
                         testing::Values(ScreenCase{"Phone", 540, 960}, ScreenCase{"Desktop", 1920, 1080}),
                         [](const testing::TestParamInfo<ScreenCase>& screen) {
                             return std::string(screen.param.name);
                         });

} // namespace
