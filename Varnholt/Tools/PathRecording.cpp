/*
 * Makes and replays recordings through one shared route: a header becomes run settings, and a
 * headless run is played with a listener that notes the teeth at each objective. Make attaches a
 * live follower and captures its input, while Replay feeds captured input back. Since both build
 * their settings from the header, seed, store and content agree between them.
 */
#include "Varnholt/Tools/PathRecording.hpp"

#include "Varnholt/Tools/HeadlessRun.hpp"
#include "Varnholt/Tools/LevelCheck.hpp"
#include "Varnholt/Tools/PathFollower.hpp"

#include "Varnholt/Events/GameEventListener.hpp"
#include "storage/MemoryStore.hpp"

namespace Varnholt::Tools {

namespace {

class Arrivals : public Varnholt::Events::GameEventListener {
public:
    void OnObjectiveStart(Varnholt::Events::ObjectiveKind /*kind*/, int /*value*/, int teeth) override {
        counts.push_back(teeth);
    }
    std::vector<int> counts;
};

// Builds a new memory store on each call, so values changed during one run do not reach the next.
RunSettings SettingsFor(const Recording::Header& header) {
    auto store = std::make_unique<Kiln::MemoryStore>();
    for (const auto& [key, value] : header.store) {
        store->SetInt(key, value);
    }
    RunSettings settings;
    settings.seed = header.seed;
    settings.store = std::move(store);
    settings.content = header.content;
    settings.levels = header.levels;
    return settings;
}

// The listener is declared before the run and so outlives it. It is subscribed before the first
// frame and its counts are copied out once the run is over.
PathRecording::Counts PlayWith(RunSettings settings) {
    Arrivals arrivals;
    HeadlessRun run(std::move(settings));
    run.Game().Events().Subscribe(arrivals);
    PathRecording::Counts counts;
    counts.result = run.Run();
    run.Game().Events().Unsubscribe(arrivals);
    counts.arriving = arrivals.counts;
    return counts;
}

} // namespace

Recording PathRecording::Make(const std::filesystem::path& content, int level,
                              const std::vector<Solver::Waypoint>& path, const ValidationRules& rules,
                              Counts* played) {
    Recording recording;
    // The seed depends on the level: level 7 plays with GameSeed + 7 and a store whose "level" is
    // 7.
    recording.header.seed = LevelCheck::GameSeed + static_cast<std::uint64_t>(level);
    recording.header.levels = 1;
    recording.header.level = level;
    recording.header.content = content.string();
    recording.header.store = {{"level", level}};
    RunSettings settings = SettingsFor(recording.header);
    // Shared, so that copies of the callback steer with the same follower, whose stepper and
    // expected motion carry over from frame to frame.
    auto follower = std::make_shared<PathFollower>(path, rules);
    settings.input = [follower](double now, float frame, Kiln::Engine& engine,
                                std::vector<Kiln::InputEvent>& out) {
        follower->Act(now, frame, engine, out);
    };
    settings.record = &recording.input;
    Counts counts = PlayWith(std::move(settings));
    if (played) {
        *played = std::move(counts);
    }
    return recording;
}

PathRecording::Counts PathRecording::Replay(const Recording& recording) {
    RunSettings settings = SettingsFor(recording.header);
    // Borrowed, not copied: the recording must live until PlayWith returns.
    settings.replay = &recording.input;
    return PlayWith(std::move(settings));
}

} // namespace Varnholt::Tools
