// Steady play allocates nothing. A shipped level is played once by a bot, which warms what play reuses
// and records the finger's input frame by frame; the level is then loaded again and the record played
// back (so the bot's own planning is not counted). The first frame after the load builds the level
// (copies its objects in, fills the pools); every frame after it, until a while after the result panel
// shows, must allocate nothing on the heap: the gates, the objectives, the flying coins, the finish and
// the result (or the failure) included.
#include "Varnholt/Events/GameEventListener.hpp"
#include "Varnholt/Play/FrameDriver.hpp"
#include "Varnholt/Play/HeadlessHost.hpp"
#include "Varnholt/Support/ShippedContent.hpp"
#include "Varnholt/Tools/Bot.hpp"

#include "storage/MemoryStore.hpp"
#include "support/AllocationCounter.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <string>
#include <vector>

namespace {

using Varnholt::Tools::BotKind;

constexpr double LevelLimit = 600;    // simulated seconds
constexpr int FramesAfterEnding = 90; // the result panel's pop-in, the tally's count-up and confetti

using VarnholtTesting::ShippedContent;

class Ending final : public Varnholt::Events::GameEventListener {
public:
    void OnLevelComplete(int, int, int) override { ended = completed = true; }
    void OnLevelFail(int, int) override { ended = true; }
    bool ended = false;
    bool completed = false;
};

// The bot's input while recording; the recorded input, frame for frame, while replaying. Nothing once
// the level has ended: the result panel's button is left alone, so no other level is loaded.
class RecordedFinger final : public Varnholt::Play::FrameInput {
public:
    RecordedFinger(BotKind kind, const Ending& ending) : _bot(kind, 8), _ending(ending) {}

    void Restart(bool replay) {
        _replay = replay;
        _frame = 0;
    }
    void AddInput(const Varnholt::Play::FrameTick& tick, Kiln::Engine& engine,
                  std::vector<Kiln::InputEvent>& out) override {
        if (_ending.ended) {
            return;
        }
        if (!_replay) {
            const std::size_t before = out.size();
            _bot.AddInput(tick, engine, out);
            _frames.emplace_back(out.begin() + static_cast<std::ptrdiff_t>(before), out.end());
        } else if (_frame < _frames.size()) {
            out.insert(out.end(), _frames[_frame].begin(), _frames[_frame].end());
        }
        ++_frame;
    }

private:
    Varnholt::Tools::Bot _bot;
    const Ending& _ending;
    std::vector<std::vector<Kiln::InputEvent>> _frames;
    std::size_t _frame = 0;
    bool _replay = false;
};

struct PlayCase {
    const char* name;
    int level;
    BotKind bot;
    bool completes;
};

class PlayAllocations : public testing::TestWithParam<PlayCase> {};

TEST_P(PlayAllocations, ASecondPlayOfALevelAllocatesInNoFrame) {
    const PlayCase& play = GetParam();
    auto owned = std::make_unique<Kiln::MemoryStore>();
    Kiln::MemoryStore& store = *owned;
    Varnholt::Play::HeadlessHost host(std::move(owned));
    Varnholt::Play::GameEngineSetup setup;
    setup.seed = 7;
    setup.content = ShippedContent();
    Varnholt::Play::FrameDriver driver(host, std::move(setup),
                                       {.timescale = 1, .fixedStep = true, .frameCap = 0});
    Varnholt::Play::GameEngine& game = driver.Game();
    Ending ending;
    game.Events().Subscribe(ending);
    RecordedFinger finger(play.bot, ending);
    driver.SetInput(&finger);

    std::vector<std::string> allocating;
    for (const bool replay : {false, true}) {
        store.SetInt("level", play.level);
        ending = {};
        finger.Restart(replay);
        game.LoadGame();
        const double start = driver.Clock().Seconds();
        bool firstFrame = true; // it builds the loaded level: copies its objects in, fills the pools
        for (int afterEnding = 0;
             afterEnding < FramesAfterEnding && driver.Clock().Seconds() - start < LevelLimit;
             afterEnding += ending.ended ? 1 : 0) {
            const KilnTests::AllocationCounter frame;
            driver.Frame();
            if (replay && !firstFrame && frame.Count() > 0) {
                allocating.push_back(
                    fmt::format("{} at {:.3f} s", frame.Count(), driver.Clock().Seconds() - start));
            }
            firstFrame = false;
        }
        ASSERT_TRUE(ending.ended);
        EXPECT_EQ(ending.completed, play.completes);
    }
    game.Events().Unsubscribe(ending);
    EXPECT_TRUE(allocating.empty()) << allocating.size() << " frames allocate, the first "
                                    << (allocating.empty() ? "" : allocating.front());
    for (std::size_t i = 0; i < allocating.size() && i < 30; ++i)
        std::cout << allocating[i] << "\n";
}

INSTANTIATE_TEST_SUITE_P(Levels, PlayAllocations,
                         testing::Values(PlayCase{"Level1Won", 1, BotKind::Careful, true},
                                         PlayCase{"Level5Won", 5, BotKind::Careful, true},
                                         PlayCase{"Level5Lost", 5, BotKind::Careless, false},
                                         PlayCase{"Level12Won", 12, BotKind::Careful, true}),
                         [](const testing::TestParamInfo<PlayCase>& play) {
                             return std::string(play.param.name);
                         });

} // namespace
