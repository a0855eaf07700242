// The finish's confetti on the shipped content: once level 1 is completed, its completion panel's
// dimming is drawn with the UI and the confetti after it (in the list drawn over the UI), not under it.
#include "Varnholt/Manager/UIManager.hpp"
#include "Varnholt/Support/ShippedContent.hpp"
#include "Varnholt/Tools/Desktop.hpp"
#include "Varnholt/Tools/ShotPlay.hpp"

#include "drawdata/FrameGatherer.hpp"
#include "storage/MemoryStore.hpp"
#include "ui/Image.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using VarnholtTesting::ShippedContent;

TEST(ConfettiOverDimming, TheCompletedPanelsConfettiIsDrawnAfterItsDimming) {
    Varnholt::Tools::Desktop::ShotSettings settings;
    settings.seed = 7;
    settings.botSeed = Varnholt::Tools::Bot::SeedFor(settings.seed);
    settings.content = ShippedContent();
    auto store = std::make_unique<Kiln::MemoryStore>();
    store->SetInt("level", 1);
    settings.store = std::move(store);
    settings.width = 540;
    settings.height = 960;
    Varnholt::Tools::ShotPlay play(settings);
    const auto* ui = Varnholt::Manager::UIManager::Instance();
    while (!ui->levelCompletedPanel->Object().ActiveInHierarchy() && play.Seconds() < 120) {
        play.Frame();
    }
    ASSERT_TRUE(ui->levelCompletedPanel->Object().ActiveInHierarchy());
    play.PlayTo(play.Seconds() + 0.5); // the dimming has faded in and the first burst is in the air

    Kiln::Engine& engine = play.Game().Engine();
    Kiln::FrameGatherer gatherer;
    const Kiln::DrawList& list = gatherer.Gather(engine.World(), engine.Render(), engine.Screen().Size());
    const Kiln::Color dim = ui->levelCompletedPanel->GetComponent<Kiln::Image>()->Color();
    ASSERT_GT(dim.a, 0);
    bool dimmed = false;
    for (const Kiln::QuadInstance& quad : list.uiQuads) {
        dimmed = dimmed || quad.color == Kiln::Vec4(dim.r, dim.g, dim.b, dim.a);
    }
    EXPECT_TRUE(dimmed) << "the dimming is drawn with the UI";
    EXPECT_GT(list.overUiQuads.size(), 10u) << "the confetti is drawn after the UI, over the dimming";
}

} // namespace
