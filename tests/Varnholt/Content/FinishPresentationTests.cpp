// The finish as the player sees it, on the game's own content: each level the scene lists is played by
// the careful bot to its completion, and the completion frame is looked at: the progress widget is full,
// the completion panel's tally shows what this level earned and the teeth that reached the finish, the
// coin total is final (shown by the coin bar, stored under "coin") while only the tally's label counts
// up to it.
#include "Varnholt/Content/ContentTestEngine.hpp"

#include "Quillbeam/UI/Game/LevelProgressBar.hpp"
#include "Varnholt/Events/GameEvents.hpp"
#include "Varnholt/Manager/GameManager.hpp"
#include "Varnholt/Manager/UIManager.hpp"
#include "Varnholt/Tools/Bot.hpp"
#include "Varnholt/UI/CompletionTally.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

using ContentTesting::ContentTestEngine;
using Varnholt::Manager::GameManager;
using Varnholt::Manager::UIManager;

class FinishTeeth : public Varnholt::Events::GameEventListener {
public:
    void OnObjectiveStart(Varnholt::Events::ObjectiveKind kind, int /*value*/, int teeth) override {
        if (kind == Varnholt::Events::ObjectiveKind::Finish) {
            arrived = teeth;
        }
    }
    int arrived = -1;
};

class FinishPresentation : public ::testing::Test {
protected:
    FinishPresentation() { events.Subscribe(finishTeeth); }

    // Loads `level` and lets the careful bot play it until the completion panel shows (true) or the
    // level fails or runs out of time (false). The bot's finger is lifted at the end.
    bool PlayToCompletion(int level) {
        game.engine.Tweens().StopAll();
        game.engine.Store().SetInt("level", level);
        game.LoadGame();
        game.engine.RunFrames(1);
        coinsAtStart = Ui().uiCoinBar->Value();
        finishTeeth.arrived = -1;
        Varnholt::Tools::Bot bot(Varnholt::Tools::BotKind::Careful, 11);
        bool completed = false;
        for (double t = 0; t < ContentTestEngine::LevelTimeLimit && !completed;
             t += Kiln::Engine::HeadlessFrameTime) {
            bot.Drive(t, Kiln::Engine::HeadlessFrameTime, game.engine);
            game.engine.RunFrames(1);
            completed = Ui().levelCompletedPanel->Object().ActiveSelf();
            if (Ui().levelFailedPanel->Object().ActiveSelf()) {
                break;
            }
        }
        const Kiln::Vec2 screen = game.engine.Screen().Size();
        game.engine.Input().Queue(
            {Kiln::InputEventKind::TouchUp, Varnholt::Tools::BotFinger::FingerId, screen * 0.5f});
        return completed;
    }

    static UIManager& Ui() { return *UIManager::Instance(); }
    static Varnholt::UI::CompletionTally& Tally() { return *Ui().uiCompletionTally; }
    static float ShownProgress() {
        return Ui().levelBar->GetComponent<Quillbeam::UI::Game::LevelProgressBar>()->Progress();
    }

    ContentTestEngine game;
    Varnholt::Events::GameEvents events{game.engine.World()};
    FinishTeeth finishTeeth;
    int coinsAtStart = 0;
};

TEST_F(FinishPresentation, EveryLevelEndsAtFullProgressWithATallyOfWhatItEarned) {
    game.LoadGame();
    game.engine.RunFrames(1);
    const int levelCount = static_cast<int>(GameManager::Instance()->levels.size());
    int levelsThatCountUp = 0;
    for (int level = 1; level <= levelCount; ++level) {
        SCOPED_TRACE(fmt::format("level {}", level));
        ASSERT_TRUE(PlayToCompletion(level));
        EXPECT_EQ(ShownProgress(), 1.0f);
        const int total = Ui().uiCoinBar->Value();
        EXPECT_EQ(Tally().Earned(), total - coinsAtStart) << "the coins earned are the coin bar's change";
        EXPECT_EQ(Tally().Total(), total);
        EXPECT_EQ(Tally().Teeth(), finishTeeth.arrived);
        EXPECT_GT(Tally().Teeth(), 0);
        // Final at once: the stored total and the coin bar; the tally's label starts below it.
        EXPECT_EQ(game.engine.Store().GetInt("coin", -1), total);
        EXPECT_EQ(Tally().ShownTotal(), coinsAtStart);
        levelsThatCountUp += Tally().Earned() > 0 ? 1 : 0;

        const float countUp = Tally().countUpDelay + Tally().countUpSeconds;
        game.engine.RunFrames(static_cast<int>(countUp / Kiln::Engine::HeadlessFrameTime) + 2);
        EXPECT_EQ(Tally().ShownTotal(), total);
        EXPECT_EQ(Ui().uiCoinBar->Value(), total);
        EXPECT_EQ(game.engine.Store().GetInt("coin", -1), total);
    }
    EXPECT_GT(levelsThatCountUp, 0);
}

} // namespace
