/*
 * Carries out one headless run from the options to the files it leaves. Execute loads the record
 * to replay, if there is one, opens or tries out the output files, and lets PrepareFresh or
 * PrepareReplay choose the store and the content. Both ways end in a Recording header, from which
 * the seed, level count and bot of the settings are taken. After the run it writes the record and
 * the sound, then the timing and the summary.
 */
#include "Varnholt/Tools/RunCommand.hpp"

#include "Varnholt/Tools/Bot.hpp"
#include "Varnholt/Tools/HeadlessRun.hpp"
#include "Varnholt/Tools/HeldDataDirectory.hpp"
#include "Varnholt/Tools/RecordingError.hpp"
#include "Varnholt/Tools/UsageError.hpp"

#include "core/Random.hpp"
#include "storage/MemoryStore.hpp"

#include <fmt/format.h>

#include <fstream>

namespace Varnholt::Tools {

namespace {

// The return value becomes that of Execute, so a run that got stuck or could not load its content
// counts as failed.
bool Report(const RunResult& result, std::ostream& out, std::ostream& err) {
    if (result.status != RunResult::Status::Finished) {
        err << "varnholt: " << result.message << "\n";
        return false;
    }
    out << fmt::format("{} level endings in {:.2f} simulated seconds ({} frames)\n", result.endings,
                       result.simulatedSeconds, result.frames);
    return true;
}

// On stderr, so that the readable log stays the same whether or not the run is timed.
void ReportTiming(const RunResult& result, std::ostream& err) {
    if (!result.timing) {
        err << "varnholt: timing: nothing to report (it needs a second level ending, and a platform that can "
               "tell a thread's processor time)\n";
        return;
    }
    const SteadyTiming& timing = *result.timing;
    err << fmt::format("varnholt: timing: {} frames after the first level ending took {:.3f} s of the game "
                       "thread's processor time, {:.4f} ms per frame\n",
                       timing.frames, timing.processorSeconds, timing.MillisecondsPerFrame());
}

} // namespace

// When a key occurs twice in `values`, the later value is the one set last.
std::unique_ptr<Kiln::KeyValueStore>
RunCommand::StoreWith(const std::vector<std::pair<std::string, int>>& values) {
    auto store = std::make_unique<Kiln::MemoryStore>();
    for (const auto& [key, value] : values) {
        store->SetInt(key, value);
    }
    return store;
}

void RunCommand::PrepareFresh(RunSettings& settings, Recording::Header& header) {
    // The drawn seed goes into the header, so the start line and the record name it and the run
    // can be repeated. A given seed of 0 is used as it is, because the optional tells it from
    // none.
    header.seed = _options.seed ? *_options.seed : Kiln::Random().NextU64();
    header.levels = _options.levels;
    header.bot = _options.bot;
    header.level = _options.level;
    header.content = _options.content.string();
    if (_options.level) {
        settings.store = StoreWith({{"level", *_options.level}});
    } else {
        HeldDataDirectory data = HeldDataDirectory::Open(_options.dataDir);
        // Moved into the member because `data` ends with this block, while the directory must stay
        // locked as long as the run uses its store.
        _dataLock = std::move(data.lock);
        settings.store = std::move(data.store);
        settings.dataDirectory = data.directory;
    }
    // Taken before the run changes the store: a replay has to start from these values.
    header.store = settings.store->Entries();
}

// The settings keep a pointer to the replay's input, so `replay` must live until the run is over.
// A replay takes no lock, since its store is in memory.
void RunCommand::PrepareReplay(RunSettings& settings, const Recording& replay) {
    settings.store = StoreWith(replay.header.store);
    settings.replay = &replay.input;
    if (!_options.contentGiven) {
        // Written back into the options because Execute reads the content folder from there
        // afterwards.
        _options.content = replay.header.content;
        if (!std::filesystem::is_directory(_options.content)) { // a folder this machine lacks
            throw RecordingError(fmt::format("{}: line 1: \"content\": the content folder {} does not exist",
                                             _options.replay.string(), _options.content.string()));
        }
    }
}

bool RunCommand::Execute() {
    std::optional<Recording> replay;
    if (!_options.replay.empty()) {
        // Loaded before an output file is opened, so an unreadable record leaves those files
        // untouched, and recording over the replayed file does not destroy the input first.
        replay = Recording::Load(_options.replay); // RecordingError: a bad command line
    }
    std::ofstream trace;
    if (!_options.trace.empty()) {
        trace.open(_options.trace, std::ios::binary | std::ios::trunc);
        if (!trace) {
            throw UsageError(fmt::format("cannot write the trace file {}", _options.trace.string()));
        }
    }
    // The temporary stream creates or empties the file and closes it at once, which shows a bad
    // path before a long run. Save opens the file again at the end; only the trace stays open
    // throughout.
    if (!_options.record.empty() && !std::ofstream(_options.record, std::ios::binary | std::ios::trunc)) {
        throw UsageError(fmt::format("cannot write the record file {}", _options.record.string()));
    }
    if (!_options.audioOut.empty() && !std::ofstream(_options.audioOut, std::ios::binary | std::ios::trunc)) {
        throw UsageError(fmt::format("cannot write the audio file {}", _options.audioOut.string()));
    }
    RunSettings settings;
    Recording record;
    if (replay) {
        PrepareReplay(settings, *replay);
        record.header = replay->header;
    } else {
        PrepareFresh(settings, record.header);
    }
    settings.seed = record.header.seed;
    settings.levels = record.header.levels;
    settings.bot = record.header.bot;
    settings.botSeed = Bot::SeedFor(record.header.seed);
    settings.content = _options.content;
    settings.log = &_out;
    settings.trace = trace.is_open() ? &trace : nullptr;
    settings.record = _options.record.empty() ? nullptr : &record.input;
    settings.audio = !_options.audioOut.empty();
    settings.timing = _options.timing;
    _out << fmt::format(
        "varnholt: {} {} level endings, seed {}, {} bot{}\n", replay ? "replaying" : "playing",
        settings.levels, settings.seed, BotKindName(settings.bot),
        record.header.level ? fmt::format(", level {} on a throwaway store", *record.header.level) : "");
    // The settings own the store, so they are moved and must not be used from here on. The trace,
    // the record and the replay they point to are locals declared earlier and outlive the run.
    HeadlessRun run(std::move(settings));
    const RunResult result = run.Run();
    // Saved before the result is looked at, so a stuck run leaves its record too.
    if (!_options.record.empty()) {
        record.Save(_options.record);
    }
    // A failure here returns at once, without the timing or the summary.
    if (!_options.audioOut.empty() && !run.Host().WriteSound(_options.audioOut)) {
        _err << fmt::format("varnholt: cannot write the audio file {}\n", _options.audioOut.string());
        return false;
    }
    if (_options.timing && result.status == RunResult::Status::Finished) {
        ReportTiming(result, _err);
    }
    return Report(result, _out, _err);
}

} // namespace Varnholt::Tools
