/*
 * Turns the command line into one action and an exit code. Run settles the content folder, then
 * tries the tool modes, then the picture outputs, and last chooses between a window and a headless
 * run; the first match returns. The helpers before it copy the parsed options into the request or
 * settings structure that the chosen tool takes. Exceptions derived from std::exception that are
 * thrown on the way end up in Run, which prints them to err and maps them to an exit code.
 */
#include "Program.hpp"

#include "Options.hpp"
#include "Varnholt/Tools/BalanceReport.hpp"
#include "Varnholt/Tools/Bot.hpp"
#include "Varnholt/Tools/Desktop.hpp"
#include "Varnholt/Tools/GenerateCommand.hpp"
#include "Varnholt/Tools/HeldDataDirectory.hpp"
#include "Varnholt/Tools/LevelCheck.hpp"
#include "Varnholt/Tools/RecordingError.hpp"
#include "Varnholt/Tools/RunCommand.hpp"
#include "Varnholt/Tools/SolveCommand.hpp"
#include "Varnholt/Tools/UsageError.hpp"
#include "Varnholt/Tools/Validator.hpp"

#include "core/Log.hpp"
#include "core/Random.hpp"

#include <fmt/format.h>

#ifndef VARNHOLT_CONTENT_DIR
// Used when the build defines no folder; being relative, it is then looked up from the working
// directory.
#define VARNHOLT_CONTENT_DIR "content"
#endif

namespace VarnholtApp {

namespace Desktop = Varnholt::Tools::Desktop;
using Varnholt::Tools::LevelCheck;
using Varnholt::Tools::RecordingError;
using Varnholt::Tools::RunCommand;
using Varnholt::Tools::UsageError;
using Varnholt::Tools::Validator;

namespace {

// Without a given seed each call draws a new one, so callers call it once and derive the bot's
// seed from the stored value. Calling it twice would leave the two seeds unrelated.
std::uint64_t SeedOf(const Options& options) {
    return options.seed ? *options.seed : Kiln::Random().NextU64();
}

// The seed is passed on as an optional, still empty if none was given, unlike the window and
// picture runs, which settle it with SeedOf. Since `content` is already resolved, contentGiven
// looks at the raw option to tell the user's choice from a fallback.
int RunHeadless(const Options& options, const std::filesystem::path& content, std::ostream& out,
                std::ostream& err) {
    Varnholt::Tools::RunRequest request{.seed = options.seed,
                                        .levels = options.levels,
                                        .bot = options.bot,
                                        .level = options.level,
                                        .content = content,
                                        .contentGiven = !options.content.empty(),
                                        .dataDir = options.dataDir,
                                        .replay = options.replay,
                                        .trace = options.trace,
                                        .record = options.record,
                                        .audioOut = options.audioOut,
                                        .timing = options.timing};
    return RunCommand(std::move(request), out, err).Execute() ? Program::Success : Program::Failure;
}

int PlayInWindow(const Options& options, const std::filesystem::path& content, std::ostream& out,
                 std::ostream& err) {
    std::unique_ptr<Kiln::DirectoryLock> dataLock; // held until the window closes
    Desktop::PlaySettings settings;
    settings.seed = SeedOf(options);
    settings.botSeed = Varnholt::Tools::Bot::SeedFor(settings.seed);
    settings.content = content;
    // A run that names a level gets a store holding just that choice and opens no data directory,
    // so it takes no lock and settings.dataDirectory keeps its default.
    if (options.level) {
        settings.store = RunCommand::StoreWith({{"level", *options.level}});
    } else {
        Varnholt::Tools::HeldDataDirectory data = Varnholt::Tools::HeldDataDirectory::Open(options.dataDir);
        // `data` ends with this block, so the lock has to move to the outer variable to outlast
        // it.
        dataLock = std::move(data.lock);
        settings.dataDirectory = data.directory;
        settings.store = std::move(data.store);
    }
    // Bot and levels are copied only when the user gave them; otherwise the window's own defaults
    // stand, not the defaults in Options.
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

// Shared by screenshots and clips. Either way the store comes from StoreWith and the data
// directory option is not read, so a picture does not depend on saved progress there.
Desktop::ShotSettings ShotSettingsOf(const Options& options, const std::filesystem::path& content) {
    Desktop::ShotSettings settings;
    settings.seed = SeedOf(options);
    settings.botSeed = Varnholt::Tools::Bot::SeedFor(settings.seed);
    settings.content = content;
    settings.store =
        options.level ? RunCommand::StoreWith({{"level", *options.level}}) : RunCommand::StoreWith({});
    settings.bot = options.bot;
    settings.file = options.screenshot;
    settings.at = options.at;
    settings.width = options.width;
    settings.height = options.height;
    settings.debugDraw = options.debugDraw;
    return settings;
}

int WriteScreenshot(const Options& options, const std::filesystem::path& content, std::ostream& out,
                    std::ostream& err) {
    return Desktop::WriteScreenshot(ShotSettingsOf(options, content), out, err);
}

int WriteClip(const Options& options, const std::filesystem::path& content, std::ostream& out,
              std::ostream& err) {
    Desktop::ClipSettings settings;
    settings.shot = ShotSettingsOf(options, content);
    // ShotSettingsOf filled in the screenshot path, which is empty whenever Run gets here, so the
    // clip's path replaces it.
    settings.shot.file = options.clip;
    settings.seconds = options.clipSeconds;
    return Desktop::WriteClip(std::move(settings), out, err);
}

int WritePreviews(const Options& options, const std::filesystem::path& content, std::ostream& out,
                  std::ostream& err) {
    Kiln::Log::SetQuiet(true);
    Desktop::PreviewSettings settings;
    settings.content = content;
    settings.directory = options.previews;
    settings.width = options.width;
    settings.height = options.height;
    settings.watch = options.watch;
    return Desktop::WritePreviews(settings, out, err);
}

// A window when asked for, or by default on a desktop unless the run asks for a headless-only output.
bool WantsWindow(const Options& options, bool displayPresent) {
    // An explicit choice wins over everything below, even when no display was found or a headless
    // output was asked for.
    if (options.display != Options::Display::Auto) {
        return options.display == Options::Display::Window;
    }
    // One of these is enough to keep an automatic run headless: with a display present and a trace
    // file named, the result is still false.
    const bool headlessOutputs = !options.trace.empty() || !options.record.empty() ||
                                 !options.replay.empty() || !options.audioOut.empty() || options.timing;
    return displayPresent && Desktop::Built() && !headlessOutputs;
}

} // namespace

std::filesystem::path Program::ContentFolder(const std::filesystem::path& given,
                                             const std::filesystem::path& programPath) {
    if (!given.empty()) {
        // Returned without a check, so a mistyped folder is reported by Run instead of being
        // silently replaced by a fallback.
        return given;
    }
    std::error_code error;
    std::filesystem::path beside = programPath.parent_path() / "content";
    // The error_code overload does not throw, so a folder that is missing or cannot be examined
    // just leads to the built-in path. An empty program path is ruled out because its parent is
    // empty too, which would turn `beside` into "content" in the working directory.
    if (!programPath.empty() && std::filesystem::is_directory(beside, error)) {
        return beside;
    }
    return VARNHOLT_CONTENT_DIR;
}

int Program::Run(const std::vector<std::string>& args, const std::filesystem::path& programPath,
                 std::ostream& out, std::ostream& err, bool displayPresent) {
    try {
        const Options options = Options::Parse(args);
        // Help is answered before the content folder is looked for, so it works where there is
        // none.
        if (options.help) {
            out << Options::HelpText();
            return Success;
        }
        const std::filesystem::path content = ContentFolder(options.content, programPath);
        // Checked once here for all modes. A folder that does not exist is a usage error and exits
        // with 2, while a filesystem error thrown by the check itself exits with 1.
        if (!std::filesystem::is_directory(content)) {
            throw UsageError(fmt::format("the content folder {} does not exist", content.string()));
        }
        // Each tool mode returns from inside the switch; only Mode::Run goes on to the code after
        // it. The tools quieten the log before they start.
        switch (options.mode) {
        case Options::Mode::Validate:
            Kiln::Log::SetQuiet(true);
            return Validator(content).Report(content, out) ? Success : Failure;
        case Options::Mode::CheckLevels:
            Kiln::Log::SetQuiet(true);
            return LevelCheck(content).Run(out) ? Success : Failure;
        case Options::Mode::Solve:
            Kiln::Log::SetQuiet(true);
            return Varnholt::Tools::SolveCommand(content).Run(out, options.level, options.paths) ? Success
                                                                                                 : Failure;
        case Options::Mode::BalanceReport:
            Kiln::Log::SetQuiet(true);
            return Varnholt::Tools::BalanceReport(content).Run(options.balanceReport, out) ? Success
                                                                                           : Failure;
        case Options::Mode::Generate:
            Kiln::Log::SetQuiet(true);
            // A missing seed becomes 0 here and not a random one, so repeating the command passes
            // the same seed. `shipped` is resolved with no given folder, so it stays the program's
            // own content even when the user points `content` elsewhere.
            return Varnholt::Tools::GenerateCommand({.count = options.generate,
                                                     .seed = options.seed.value_or(0),
                                                     .band = options.band,
                                                     .content = content,
                                                     .out = options.out,
                                                     .shipped = ContentFolder({}, programPath)})
                           .Run(out)
                       ? Success
                       : Failure;
        case Options::Mode::Run:
            break;
        }
        // The order decides when several outputs are named: a screenshot comes before a clip, and
        // a clip before previews. All three come before the window choice, so they do not depend
        // on a display being reported.
        if (!options.screenshot.empty()) {
            return WriteScreenshot(options, content, out, err);
        }
        if (!options.clip.empty()) {
            return WriteClip(options, content, out, err);
        }
        if (!options.previews.empty()) {
            return WritePreviews(options, content, out, err);
        }
        if (WantsWindow(options, displayPresent)) {
            return PlayInWindow(options, content, out, err);
        }
        // This has to come after the picture branches, because screenshots and clips accept debug
        // drawing as well. With both flags set the message names --debug-draw, and without a
        // window backend its end reads "(no display or no window backend)".
        if (options.debugDraw || options.showFps) {
            throw UsageError(fmt::format("{} is for a window, and this run is headless (no display{})",
                                         options.debugDraw ? "--debug-draw" : "--show-fps",
                                         Desktop::Built() ? "" : " or no window backend"));
        }
        return RunHeadless(options, content, out, err);
    } catch (const UsageError& error) {
        err << "varnholt: " << error.what() << "\n";
        return BadUsage;
    } catch (const RecordingError& error) {
        err << "varnholt: " << error.what() << "\n";
        return BadUsage;
    } catch (const std::exception& error) {
        // Handlers are tried in order, so this general one must stay last for the two kinds above
        // to keep exit code 2.
        err << "varnholt: " << error.what() << "\n";
        return Failure;
    }
}

} // namespace VarnholtApp
