#include "Program.hpp"

#include "Options.hpp"
#include "UsageError.hpp"
#include "Varnholt/Tools/Bot.hpp"
#include "Varnholt/Tools/Desktop.hpp"
#include "Varnholt/Tools/HeadlessRun.hpp"
#include "Varnholt/Tools/LevelCheck.hpp"
#include "Varnholt/Tools/Recording.hpp"
#include "Varnholt/Tools/RecordingError.hpp"
#include "Varnholt/Tools/Validator.hpp"

#include "core/Log.hpp"
#include "core/Random.hpp"
#include "storage/DataDirectory.hpp"
#include "storage/MemoryStore.hpp"
#include "storage/OpenStore.hpp"

#include <fmt/format.h>

#include <fstream>
#include <optional>

#ifndef VARNHOLT_CONTENT_DIR
#define VARNHOLT_CONTENT_DIR "content"
#endif

namespace VarnholtApp {

namespace Desktop = Varnholt::Tools::Desktop;
using Varnholt::Tools::BotKindName;
using Varnholt::Tools::ContentProblem;
using Varnholt::Tools::HeadlessRun;
using Varnholt::Tools::LevelCheck;
using Varnholt::Tools::Recording;
using Varnholt::Tools::RecordingError;
using Varnholt::Tools::RunResult;
using Varnholt::Tools::RunSettings;
using Varnholt::Tools::SteadyTiming;
using Varnholt::Tools::Validator;

namespace {

std::unique_ptr<Kiln::KeyValueStore> StoreWith(const std::vector<std::pair<std::string, int>>& values) {
    auto store = std::make_unique<Kiln::MemoryStore>();
    for (const auto& [key, value] : values) {
        store->SetInt(key, value);
    }
    return store;
}

std::uint64_t SeedOf(const Options& options) {
    return options.seed ? *options.seed : Kiln::Random().NextU64();
}

int Report(const RunResult& result, std::ostream& out, std::ostream& err) {
    if (result.status != RunResult::Status::Finished) {
        err << "varnholt: " << result.message << "\n";
        return Program::Failure;
    }
    out << fmt::format("{} level endings in {:.2f} simulated seconds ({} frames)\n", result.outcomes.size(),
                       result.simulatedSeconds, result.frames);
    return Program::Success;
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

class RunCommand {
public:
    RunCommand(const Options& options, std::filesystem::path content, std::ostream& out, std::ostream& err)
        : _options(options), _content(std::move(content)), _out(out), _err(err) {}

    int Execute();

private:
    void PrepareFresh(RunSettings& settings, Recording::Header& header);
    void PrepareReplay(RunSettings& settings, const Recording& replay);

    const Options& _options;
    std::filesystem::path _content;
    std::ostream& _out;
    std::ostream& _err;
};

void RunCommand::PrepareFresh(RunSettings& settings, Recording::Header& header) {
    header.seed = SeedOf(_options);
    header.levels = _options.levels;
    header.bot = _options.bot;
    header.level = _options.level;
    header.content = _content.string();
    if (_options.level) {
        settings.store = StoreWith({{"level", *_options.level}});
    } else {
        const std::filesystem::path dataDir = Kiln::DataDirectory::Resolve(_options.dataDir);
        settings.store = Kiln::OpenStore(dataDir);
        settings.dataDirectory = dataDir;
    }
    header.store = settings.store->Entries();
}

void RunCommand::PrepareReplay(RunSettings& settings, const Recording& replay) {
    settings.store = StoreWith(replay.header.store);
    settings.replay = &replay.input;
    if (_options.content.empty()) {
        _content = replay.header.content;
        if (!std::filesystem::is_directory(_content)) { // the record names a folder this machine lacks
            throw RecordingError(fmt::format("{}: line 1: \"content\": the content folder {} does not exist",
                                             _options.replay.string(), _content.string()));
        }
    }
}

int RunCommand::Execute() {
    std::optional<Recording> replay;
    if (!_options.replay.empty()) {
        replay = Recording::Load(_options.replay); // RecordingError: a bad command line
    }
    std::ofstream trace;
    if (!_options.trace.empty()) {
        trace.open(_options.trace, std::ios::binary | std::ios::trunc);
        if (!trace) {
            throw UsageError(fmt::format("cannot write the trace file {}", _options.trace.string()));
        }
    }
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
    settings.botSeed = Varnholt::Tools::Bot::SeedFor(record.header.seed);
    settings.content = _content;
    settings.log = &_out;
    settings.trace = trace.is_open() ? &trace : nullptr;
    settings.record = _options.record.empty() ? nullptr : &record.input;
    settings.audio = !_options.audioOut.empty();
    settings.timing = _options.timing;
    _out << fmt::format(
        "varnholt: {} {} level endings, seed {}, {} bot{}\n", replay ? "replaying" : "playing",
        settings.levels, settings.seed, BotKindName(settings.bot),
        record.header.level ? fmt::format(", level {} on a throwaway store", *record.header.level) : "");
    HeadlessRun run(std::move(settings));
    const RunResult result = run.Run();
    if (!_options.record.empty()) {
        record.Save(_options.record);
    }
    if (!_options.audioOut.empty() && !run.Host().WriteSound(_options.audioOut)) {
        _err << fmt::format("varnholt: cannot write the audio file {}\n", _options.audioOut.string());
        return Program::Failure;
    }
    if (_options.timing && result.status == RunResult::Status::Finished) {
        ReportTiming(result, _err);
    }
    return Report(result, _out, _err);
}

int PlayInWindow(const Options& options, const std::filesystem::path& content, std::ostream& out,
                 std::ostream& err) {
    Desktop::PlaySettings settings;
    settings.seed = SeedOf(options);
    settings.botSeed = Varnholt::Tools::Bot::SeedFor(settings.seed);
    settings.content = content;
    if (options.level) {
        settings.store = StoreWith({{"level", *options.level}});
    } else {
        settings.dataDirectory = Kiln::DataDirectory::Resolve(options.dataDir);
        settings.store = Kiln::OpenStore(settings.dataDirectory);
    }
    if (options.botGiven) {
        settings.bot = options.bot;
    }
    if (options.levelsGiven) {
        settings.levels = options.levels;
    }
    settings.touch = options.touch;
    settings.fps = options.fps;
    settings.debugDraw = options.debugDraw;
    settings.showFps = options.showFps;
    return Desktop::PlayInWindow(std::move(settings), out, err);
}

int WriteScreenshot(const Options& options, const std::filesystem::path& content, std::ostream& out,
                    std::ostream& err) {
    Desktop::ShotSettings settings;
    settings.seed = SeedOf(options);
    settings.botSeed = Varnholt::Tools::Bot::SeedFor(settings.seed);
    settings.content = content;
    settings.store = options.level ? StoreWith({{"level", *options.level}}) : StoreWith({});
    settings.bot = options.bot;
    settings.file = options.screenshot;
    settings.at = options.at;
    settings.width = options.width;
    settings.height = options.height;
    settings.debugDraw = options.debugDraw;
    return Desktop::WriteScreenshot(std::move(settings), out, err);
}

int WritePreviews(const Options& options, const std::filesystem::path& content, std::ostream& out,
                  std::ostream& err) {
    Kiln::Log::SetQuiet(true);
    Desktop::PreviewSettings settings;
    settings.content = content;
    settings.directory = options.previews;
    settings.width = options.width;
    settings.height = options.height;
    return Desktop::WritePreviews(settings, out, err);
}

// A window when asked for, or by default on a desktop unless the run asks for a headless-only output.
bool WantsWindow(const Options& options, bool displayPresent) {
    if (options.display != Options::Display::Auto) {
        return options.display == Options::Display::Window;
    }
    const bool headlessOutputs = !options.trace.empty() || !options.record.empty() ||
                                 !options.replay.empty() || !options.audioOut.empty() || options.timing;
    return displayPresent && Desktop::Built() && !headlessOutputs;
}

int Validate(const std::filesystem::path& content, std::ostream& out) {
    Validator validator(content);
    const std::vector<ContentProblem> problems = validator.Run();
    for (const ContentProblem& problem : problems) {
        out << problem.Text() << "\n";
    }
    if (!problems.empty()) {
        out << fmt::format("{} problem{} in {}\n", problems.size(), problems.size() == 1 ? "" : "s",
                           content.string());
        return Program::Failure;
    }
    out << fmt::format("content is sound: {} levels checked in {}\n", validator.LevelCount(),
                       content.string());
    return Program::Success;
}

} // namespace

std::filesystem::path Program::ContentFolder(const std::filesystem::path& given,
                                             const std::filesystem::path& programPath) {
    if (!given.empty()) {
        return given;
    }
    std::error_code error;
    const std::filesystem::path beside = programPath.parent_path() / "content";
    if (!programPath.empty() && std::filesystem::is_directory(beside, error)) {
        return beside;
    }
    return VARNHOLT_CONTENT_DIR;
}

int Program::Run(const std::vector<std::string>& args, const std::filesystem::path& programPath,
                 std::ostream& out, std::ostream& err, bool displayPresent) {
    try {
        const Options options = Options::Parse(args);
        if (options.help) {
            out << Options::HelpText();
            return Success;
        }
        const std::filesystem::path content = ContentFolder(options.content, programPath);
        if (!std::filesystem::is_directory(content)) {
            throw UsageError(fmt::format("the content folder {} does not exist", content.string()));
        }
        switch (options.mode) {
        case Options::Mode::Validate:
            Kiln::Log::SetQuiet(true);
            return Validate(content, out);
        case Options::Mode::CheckLevels:
            Kiln::Log::SetQuiet(true);
            return LevelCheck(content).Run(out) ? Success : Failure;
        case Options::Mode::Run:
            break;
        }
        if (!options.screenshot.empty()) {
            return WriteScreenshot(options, content, out, err);
        }
        if (!options.previews.empty()) {
            return WritePreviews(options, content, out, err);
        }
        if (WantsWindow(options, displayPresent)) {
            return PlayInWindow(options, content, out, err);
        }
        if (options.debugDraw || options.showFps) {
            throw UsageError(fmt::format("{} is for a window, and this run is headless (no display{})",
                                         options.debugDraw ? "--debug-draw" : "--show-fps",
                                         Desktop::Built() ? "" : " or no window backend"));
        }
        return RunCommand(options, content, out, err).Execute();
    } catch (const UsageError& error) {
        err << "varnholt: " << error.what() << "\n";
        return BadUsage;
    } catch (const RecordingError& error) {
        err << "varnholt: " << error.what() << "\n";
        return BadUsage;
    } catch (const std::exception& error) {
        err << "varnholt: " << error.what() << "\n";
        return Failure;
    }
}

} // namespace VarnholtApp
