// The play behind screenshots and clips: the bot plays as in a run until a level ends, and then leaves
// the result panel's button alone, so that a picture taken later still shows that ending.
#include "Varnholt/Tools/FixtureContent.hpp"
#include "Varnholt/Tools/ShotPlay.hpp"

#include "Varnholt/Manager/UIManager.hpp"
#include "storage/MemoryStore.hpp"

#include <gtest/gtest.h>

#include <string>

namespace Varnholt::Tools {
namespace {

Desktop::ShotSettings SettingsFor(BotKind bot) {
    Desktop::ShotSettings settings;
    settings.seed = 3;
    settings.botSeed = Bot::SeedFor(settings.seed);
    settings.content = VarnholtToolsTests::FixtureContentFolder();
    auto store = std::make_unique<Kiln::MemoryStore>();
    store->SetInt("level", 1);
    settings.store = std::move(store);
    settings.bot = bot;
    settings.width = 216;
    settings.height = 384;
    return settings;
}

bool Shown(const Kiln::Ref<Quillbeam::UI::UIObject>& panel) {
    return panel && panel->Object().ActiveInHierarchy();
}

TEST(ShotPlay, ALaterPictureStillShowsTheFirstEndingsPanel) {
    for (const BotKind bot : {BotKind::Careful, BotKind::Careless}) {
        SCOPED_TRACE(std::string(BotKindName(bot)));
        Desktop::ShotSettings settings = SettingsFor(bot);
        ShotPlay play(settings);
        const Manager::UIManager* ui = Manager::UIManager::Instance();
        ASSERT_NE(ui, nullptr);
        double endedAt = -1;
        while (endedAt < 0 && play.Seconds() < 120) {
            play.Frame();
            if (Shown(ui->levelCompletedPanel) || Shown(ui->levelFailedPanel)) {
                endedAt = play.Seconds();
            }
        }
        ASSERT_GE(endedAt, 0) << "the level ended";
        const bool completed = Shown(ui->levelCompletedPanel);
        play.PlayTo(endedAt + 5); // a bot in a run presses the button within half a second
        ui = Manager::UIManager::Instance();
        EXPECT_EQ(Shown(ui->levelCompletedPanel), completed) << "a reloaded scene shows no result panel";
        EXPECT_EQ(Shown(ui->levelFailedPanel), !completed);
    }
}

} // namespace
} // namespace Varnholt::Tools
