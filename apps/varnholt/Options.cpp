/*
 * Turns the argument list into an Options value or throws a UsageError, and holds the help text.
 * Parse makes one pass over the arguments: bare switches are handled in place, and an option with
 * a value goes through ReadValueOption to its setter in ValueOptions. Along the way the set
 * `given` collects typed names, because a field alone cannot tell a typed value from its default.
 * After the pass CheckCombinations, with CheckDisplay, judges that set and the chosen mode, so the
 * order on the command line does not decide whether two options go together. Defaults that depend
 * on other options are settled last.
 */
#include "Options.hpp"

#include "Varnholt/Tools/UsageError.hpp"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string_view>

namespace VarnholtApp {

using Varnholt::Tools::UsageError;

namespace {

// Whole numbers only: no sign for the seed, no trailing characters, no overflow.
template <class T>
T ParseNumber(std::string_view option, std::string_view text, T minimum) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The empty test comes first because front() needs a character. from_chars stops at the first
    // character it cannot use, so "12x" leaves `stop` short of `end`; a number too big for T comes
    // back as an error, and "-5" for an int parses but falls below the minimum.
    if (text.empty() || text.front() == '+' || error != std::errc() || stop != end || value < minimum) {
        throw UsageError(
            fmt::format("{} expects a whole number of at least {}, got \"{}\"", option, minimum, text));
    }
    return value;
}

double ParseSeconds(std::string_view option, const std::string& text);

// A clip's length: more than 0, and short enough that a clip is a few seconds to show, not a recording.
double ParseClipSeconds(std::string_view option, const std::string& text) {
    const double seconds = ParseSeconds(option, text);
    // ParseSeconds has already refused negative numbers and NaN, so this turns away 0 and anything
    // beyond the limit: 30 passes, 30.5 does not.
    if (!(seconds > 0) || seconds > Options::LongestClipSeconds) {
        throw UsageError(fmt::format("{} expects more than 0 and at most {:g} seconds, got \"{}\"", option,
                                     Options::LongestClipSeconds, text));
    }
    return seconds;
}

double ParseSeconds(std::string_view option, const std::string& text) {
    std::size_t used = 0;
    // The -1 is what refuses an empty text: stod throws, `used` becomes 0 and equals the text's
    // size of 0, and only the test for value < 0 is left to catch it.
    double value = -1;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // "5s" is refused because stod used one of its two characters. stod reads "inf" and "nan" as
    // numbers, which isfinite turns away; "1e3" counts as 1000.
    if (used != text.size() || !std::isfinite(value) || value < 0) {
        throw UsageError(
            fmt::format("{} expects a number of seconds of at least 0, got \"{}\"", option, text));
    }
    return value;
}

void ParseSize(Options& options, const std::string& text) {
    const auto x = text.find('x');
    // Builds the error without throwing it, so that a missing x and a bad half give the same
    // message with the whole text in it.
    const auto bad = [&] { return UsageError(fmt::format("--size expects WIDTHxHEIGHT, got \"{}\"", text)); };
    if (x == std::string::npos) {
        throw bad();
    }
    try {
        // The split is at the first x, so in "10x20x30" the second half is "20x30", which
        // ParseNumber refuses for its trailing characters. Both sides must be at least 1.
        options.width = ParseNumber<int>("--size", std::string_view(text).substr(0, x), 1);
        options.height = ParseNumber<int>("--size", std::string_view(text).substr(x + 1), 1);
    } catch (const UsageError&) {
        throw bad();
    }
    // Stands outside the try block, where the handler would replace this message with the general
    // one.
    if (options.width > 8192 || options.height > 8192) {
        throw UsageError(fmt::format("--size is at most 8192x8192, got \"{}\"", text));
    }
}

void SetMode(Options& options, Options::Mode mode) {
    // Run stands for no tool chosen yet. Naming the same tool again passes here, so "--validate
    // --validate" is accepted, while "--validate --solve" throws.
    if (options.mode != Options::Mode::Run && options.mode != mode) {
        throw UsageError("--validate, --check-levels, --solve, --balance-report and --generate cannot be "
                         "combined");
    }
    options.mode = mode;
}

using Setter = std::function<void(Options&, std::string_view option, const std::string& value)>;

// The one list of options that take a value: ReadValueOption looks a name up here and runs its
// setter, and a name not found is unknown. Setters get the option's name so that the number
// parsers can put it in their messages. An option added here that does not suit every run also
// belongs in the refusal lists of CheckDisplay and CheckCombinations, which do not read this
// table.
const std::map<std::string, Setter, std::less<>>& ValueOptions() {
    static const std::map<std::string, Setter, std::less<>> options = {
        {"--levels", [](Options& o, auto name, const auto& v) { o.levels = ParseNumber<int>(name, v, 1); }},
        {"--seed",
         [](Options& o, auto name, const auto& v) { o.seed = ParseNumber<std::uint64_t>(name, v, 0); }},
        {"--bot",
         [](Options& o, auto, const auto& v) {
             const auto kind = Varnholt::Tools::ParseBotKind(v);
             if (!kind) {
                 throw UsageError(fmt::format("--bot expects careful, careless or idle, got \"{}\"", v));
             }
             o.bot = *kind;
         }},
        {"--data-dir", [](Options& o, auto, const auto& v) { o.dataDir = v; }},
        {"--trace", [](Options& o, auto, const auto& v) { o.trace = v; }},
        {"--record", [](Options& o, auto, const auto& v) { o.record = v; }},
        {"--replay", [](Options& o, auto, const auto& v) { o.replay = v; }},
        {"--audio-out", [](Options& o, auto, const auto& v) { o.audioOut = v; }},
        {"--level", [](Options& o, auto name, const auto& v) { o.level = ParseNumber<int>(name, v, 1); }},
        {"--content", [](Options& o, auto, const auto& v) { o.content = v; }},
        {"--screenshot", [](Options& o, auto, const auto& v) { o.screenshot = v; }},
        {"--clip", [](Options& o, auto, const auto& v) { o.clip = v; }},
        {"--for", [](Options& o, auto name, const auto& v) { o.clipSeconds = ParseClipSeconds(name, v); }},
        {"--previews", [](Options& o, auto, const auto& v) { o.previews = v; }},
        {"--paths", [](Options& o, auto, const auto& v) { o.paths = v; }},
        {"--balance-report",
         [](Options& o, auto, const auto& v) {
             SetMode(o, Options::Mode::BalanceReport);
             o.balanceReport = v;
         }},
        {"--fps", [](Options& o, auto name, const auto& v) { o.fps = ParseNumber<int>(name, v, 1); }},
        {"--at", [](Options& o, auto name, const auto& v) { o.at = ParseSeconds(name, v); }},
        {"--size", [](Options& o, auto, const auto& v) { ParseSize(o, v); }},
        {"--generate",
         [](Options& o, auto name, const auto& v) {
             SetMode(o, Options::Mode::Generate);
             o.generate = ParseNumber<int>(name, v, 1);
         }},
        {"--out", [](Options& o, auto, const auto& v) { o.out = v; }},
        {"--difficulty",
         [](Options& o, auto, const auto& v) { o.band = Varnholt::Tools::DifficultyBand::Parse(v); }},
    };
    return options;
}

// The options that are on when given and take no value.
const std::map<std::string, bool Options::*, std::less<>>& FlagOptions() {
    // The pointers to members let Parse set the field with one statement for all flags. The lookup
    // takes the whole argument, so "--touch=1" matches nothing here and ends in ReadValueOption as
    // an unknown option.
    static const std::map<std::string, bool Options::*, std::less<>> flags = {
        {"--touch", &Options::touch},      {"--debug-draw", &Options::debugDraw},
        {"--show-fps", &Options::showFps}, {"--timing", &Options::timing},
        {"--watch", &Options::watch},
    };
    return flags;
}

// A value option: "--name value" or "--name=value". Returns the index of the last argument used.
std::size_t ReadValueOption(Options& options, const std::vector<std::string>& args, std::size_t i,
                            std::set<std::string, std::less<>>& given) {
    const std::string& arg = args[i];
    const auto equals = arg.find('=');
    // Without an equals sign find gives npos and substr takes the whole argument. Only the first
    // sign splits, so "--out=a=b" has the value "a=b".
    const std::string name = arg.substr(0, equals);
    const auto setter = ValueOptions().find(name);
    if (setter == ValueOptions().end()) {
        throw UsageError(fmt::format("unknown option \"{}\" (try --help)", arg));
    }
    std::string value;
    if (equals != std::string::npos) {
        value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
        // Moves i on to the value, and the returned index makes Parse skip it: for "--seed 7
        // --touch" i goes from 0 to 1, and the loop goes on at 2.
        value = args[++i];
    } else {
        throw UsageError(fmt::format("{} needs a value", name));
    }
    // Catches both "--out=" and an empty next argument. An empty path has a meaning of its own in
    // Options: in `content`, for one, it stands for the default folder.
    if (value.empty()) {
        throw UsageError(fmt::format("{} needs a value", name));
    }
    // insert reports false when the name is already there, in either spelling: "--seed 1 --seed=2"
    // is refused. This comes before the setter, so no value is replaced. The flags and the display
    // options do not pass through here and may be repeated.
    if (!given.insert(name).second) {
        throw UsageError(fmt::format("{} is given twice", name));
    }
    setter->second(options, name, value);
    return i;
}

// Throws for the first entry of `names` that was given, in the order of the list and not of the
// command line; returns quietly if there is none. The message is the name, a space and the reason,
// so the reason must read on from the name, as in "--fps is for a window, not for --headless".
void RefuseWith(const std::set<std::string, std::less<>>& given,
                std::initializer_list<std::string_view> names, std::string_view reason) {
    for (std::string_view name : names) {
        if (given.contains(name)) {
            throw UsageError(fmt::format("{} {}", name, reason));
        }
    }
}

// Checks the options about where the run is played or drawn. The tests for --window and --headless
// come first; then one branch runs for --clip, --screenshot, --previews or none of them. The list
// for --clip names the other two and the one for --screenshot names --previews, so at most one of
// the three gets through.
void CheckDisplay(const std::set<std::string, std::less<>>& given) {
    if (given.contains("--window") && given.contains("--headless")) {
        throw UsageError("--window and --headless cannot be combined");
    }
    if (given.contains("--headless")) {
        RefuseWith(given, {"--touch", "--fps", "--debug-draw", "--show-fps"},
                   "is for a window, not for --headless");
    }
    if (given.contains("--window")) {
        RefuseWith(given, {"--trace", "--record", "--replay", "--audio-out", "--timing"},
                   "is for a headless run, not for --window");
    }
    if (given.contains("--clip")) {
        RefuseWith(given,
                   {"--screenshot", "--window", "--headless", "--levels", "--data-dir", "--trace", "--record",
                    "--replay", "--audio-out", "--timing", "--touch", "--fps", "--show-fps", "--previews",
                    "--watch", "--debug-draw"},
                   "cannot be given with --clip: it plays on a throwaway store from --at for --for");
        // Looks at what was typed and not at the values, since `at` is 0 by default and "--at 0"
        // is a valid start.
        if (!given.contains("--at") || !given.contains("--for")) {
            throw UsageError("--clip needs --at SECONDS and --for SECONDS");
        }
    } else if (given.contains("--screenshot")) {
        // --debug-draw is left out of this list, unlike the one for --clip, because a screenshot
        // can show the editor's shapes.
        RefuseWith(given,
                   {"--window", "--headless", "--levels", "--data-dir", "--trace", "--record", "--replay",
                    "--audio-out", "--timing", "--touch", "--fps", "--show-fps", "--previews", "--watch"},
                   "cannot be given with --screenshot: it plays on a throwaway store up to --at");
        if (!given.contains("--at")) {
            throw UsageError("--screenshot needs --at SECONDS");
        }
    } else if (given.contains("--previews")) {
        RefuseWith(given,
                   {"--window", "--headless", "--levels", "--level", "--seed", "--bot", "--data-dir",
                    "--trace", "--record", "--replay", "--audio-out", "--timing", "--touch", "--fps", "--at",
                    "--debug-draw", "--show-fps"},
                   "cannot be given with --previews: every level is played by the careful bot on a "
                   "throwaway store, with fixed seeds");
    } else {
        RefuseWith(given, {"--at"}, "is for --screenshot or --clip");
        RefuseWith(given, {"--watch"},
                   "is for --previews DIR: it writes again the previews of the levels that change");
        RefuseWith(given, {"--size"}, "is for --screenshot, --clip or --previews");
    }
}

// Refuses options that would have no effect or contradict each other. Names are looked up in
// `given`, while the designer tools are known by options.mode, because --validate, --check-levels
// and --solve never enter the set. --content is in none of the lists, so it goes with every mode.
void CheckCombinations(const Options& options, const std::set<std::string, std::less<>>& given) {
    if (options.mode != Options::Mode::Run) {
        const std::string_view mode = options.mode == Options::Mode::Validate        ? "--validate"
                                      : options.mode == Options::Mode::CheckLevels   ? "--check-levels"
                                      : options.mode == Options::Mode::Solve         ? "--solve"
                                      : options.mode == Options::Mode::BalanceReport ? "--balance-report"
                                                                                     : "--generate";
        const std::string reason = fmt::format("is for a run, not for {}", mode);
        // --seed stays open to --generate, which requires it below, and --level to --solve, which
        // can look at a single level.
        if (options.mode != Options::Mode::Generate) {
            RefuseWith(given, {"--seed"}, reason);
        }
        RefuseWith(given,
                   {"--levels",    "--bot",        "--data-dir", "--trace",    "--record",     "--replay",
                    "--audio-out", "--timing",     "--window",   "--headless", "--screenshot", "--clip",
                    "--for",       "--at",         "--size",     "--touch",    "--fps",        "--previews",
                    "--watch",     "--debug-draw", "--show-fps"},
                   reason);
        if (options.mode != Options::Mode::Solve) {
            RefuseWith(given, {"--level"}, reason);
        }
    }
    if (options.mode != Options::Mode::Solve) {
        RefuseWith(given, {"--paths"}, "is for --solve");
    }
    if (options.mode != Options::Mode::Generate) {
        RefuseWith(given, {"--out", "--difficulty"}, "is for --generate");
    } else if (!given.contains("--seed") || !given.contains("--out")) {
        throw UsageError("--generate needs --seed S (the same seed writes the same levels) and --out DIR");
    }
    if (given.contains("--level") && options.mode == Options::Mode::Run) {
        RefuseWith(given, {"--data-dir"},
                   "cannot be given with --level: that level plays on a throwaway store");
    }
    // In a designer tool's mode this has nothing left to refuse: the list above has already thrown
    // for the names that set its checks off.
    CheckDisplay(given);
    // --trace, --audio-out, --timing and --content stay allowed, so a replay can be traced, heard
    // or timed.
    if (given.contains("--replay")) {
        RefuseWith(given, {"--record", "--seed", "--bot", "--levels", "--level", "--data-dir"},
                   "cannot be given with --replay: a replay takes it from the record");
    }
    if (!given.contains("--clip")) {
        RefuseWith(given, {"--for"}, "is for --clip");
    }
    if (given.contains("--window") || given.contains("--screenshot") || given.contains("--clip")) {
        return;
    }
    // A run that asks for a headless-only output is headless even on a desktop.
    if (given.contains("--trace") || given.contains("--record") || given.contains("--replay") ||
        given.contains("--audio-out") || given.contains("--timing")) {
        RefuseWith(given, {"--debug-draw", "--show-fps"}, "is for a window, not for a headless run");
    }
}

} // namespace

// Reads from left to right and throws at the first argument it cannot take. Bare switches are
// tried before ReadValueOption, where anything unknown that starts with two dashes ends up; a
// plain word or a single dash, other than -h, is refused here.
Options Options::Parse(const std::vector<std::string>& args) {
    Options options;
    std::set<std::string, std::less<>> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--validate") {
            SetMode(options, Mode::Validate);
        } else if (arg == "--check-levels") {
            SetMode(options, Mode::CheckLevels);
        } else if (arg == "--solve") {
            SetMode(options, Mode::Solve);
        } else if (const auto flag = FlagOptions().find(arg); flag != FlagOptions().end()) {
            options.*(flag->second) = true;
            given.insert(arg);
        } else if (arg == "--window" || arg == "--headless") {
            // The later of the two wins in `display`, but both names land in `given`, and
            // CheckDisplay then refuses the pair.
            options.display = arg == "--window" ? Display::Window : Display::Headless;
            given.insert(arg);
        } else if (arg.starts_with("--")) {
            i = ReadValueOption(options, args, i, given);
        } else {
            throw UsageError(fmt::format("unexpected argument \"{}\" (try --help)", arg));
        }
    }
    // Help skips the combination checks, so "--help --at 5" shows the text. Mistakes met inside
    // the loop still throw, as in "--help --bogus".
    if (options.help) {
        return options;
    }
    CheckCombinations(options, given);
    // `given` ends with this call, so these two fields carry on what the values cannot show:
    // "--levels 3" and no --levels at all both leave `levels` at 3.
    options.levelsGiven = given.contains("--levels");
    options.botGiven = given.contains("--bot");
    // One level on a throwaway store is for trying that level: it stops at its first ending.
    if (options.level && !given.contains("--levels")) {
        options.levels = 1;
    }
    // Must follow the line that sets `levels` to 1: "--level 4 --timing" is refused, "--level 4
    // --levels 2 --timing" is not, and --timing alone passes with the default 3. A replay is
    // exempt because its level count comes from the record.
    if (options.timing && !given.contains("--replay") && options.levels < 2) {
        throw UsageError("--timing needs --levels 2 or more: the first level is not timed");
    }
    return options;
}

// The raw string is returned as it stands, with its line breaks and indentation. Nothing ties its
// numbers to the code: the default of 3 levels, the 30 seconds of a clip and the 1080x1920 size
// repeat DefaultLevels, LongestClipSeconds, width and height and must be changed together with
// them. The text may not contain a closing parenthesis followed directly by a double quote, which
// would end the string.
std::string Options::HelpText() {
    return R"(Usage: varnholt [options]

On a desktop (a display and a build with the window backend) Varnholt plays in a window: you play with
the mouse, the result buttons wait for you, and it plays on until the window is closed (or --levels
endings), with sound. Otherwise, or with --headless, it plays headless: a bot steers the saved level
through the same input a finger gives, presses Next or Retry at every level ending, and plays on.
Simulated time runs as fast as the machine allows. A readable log of every level goes to stdout.

Run options:
  --levels N        stop after N level endings (default 3); progress is saved, so the next run
                    continues at the saved level
  --seed S          make the run repeatable (without it, every run differs)
  --bot KIND        careful (default): takes the lane that leaves the most teeth;
                    careless: the lane that leaves the fewest; idle: touches down, holds, never steers
  --data-dir DIR    where the save store and the analytics file live
  --trace FILE      write the game events as JSON lines
  --record FILE     write the input of the run, with the seed, options and saved values at the start
  --replay FILE     play a record again: same seed, options, saved values and input (on a throwaway
                    store), giving the same trace
  --audio-out FILE  write the whole run's mixed sound as a WAV file (48 kHz, 16-bit stereo)
  --timing          after the run, report on stderr how much processor time the game's thread spent on
                    the frames after the first level ending (for comparing builds; needs --levels 2 or
                    more)
  --window          play in a window (the default when there is a display); --bot lets a bot play
  --touch           in a window, the mouse acts as a finger (tries the touch path on a desktop)
  --fps N           in a window, cap the frame rate at N (default: the display's, through vsync)
                    Escape or the pause button pauses the window's game and shows the pause panel
                    (sound, vibration, Resume); leaving or minimising the window pauses it too
  --show-fps        in a window, show the frame-time overlay (frame time in ms and frames per second)
                    from the start; F3 shows or hides it at any time
  --debug-draw      in a window or a screenshot, draw what a level editor shows over the game: the
                    spawn point (green sphere), trigger volumes (orange boxes, each with its
                    object's name above it), spawners and pickup
                    slots (cyan and yellow cubes) and the navigation mesh (blue triangles)
  --headless        play headless even when there is a display
  --screenshot FILE with --at SECONDS [--size WxH]: let the bot play that many simulated seconds on a
                    throwaway store, write the frame as a PNG (default size 1080x1920) and exit; without a
                    display run it under xvfb-run -a. After a level's ending the bot leaves the result
                    panel's button alone, so a later picture shows that panel
  --clip FILE       with --at SECONDS --for SECONDS [--size WxH]: the same play, written from --at for
                    --for simulated seconds (at most 30) as an animated WebP of 12 pictures a second
  --previews DIR    write a picture of every level into DIR (level-01.png, level-02.png, ...): the whole
                    track from above with its gates and objectives, and the path the careful bot took
                    (magenta); [--size WxH] sets the picture size (default 1080x1920); without a display
                    run it under xvfb-run -a
  --watch           with --previews: then watch the content folder and, after every save, check the
                    content again and rewrite the previews of the levels the changed files touch (a
                    level's own file: that level; any other file: every level), until stopped
  --level N         play level N on a throwaway store (stops after its first ending unless --levels
                    is given); the save is not touched
  --content DIR     the content folder (default: the one installed beside the program)

Designer tools:
  --validate        check the content for everything the game does not check while playing;
                    exits 1 when there is any problem
  --check-levels    play every level with the careful and the careless bot on throwaway stores, print
                    a table and whether the levels meet the balance rule; exits 1 when they do not
  --solve           for every level (or --level N), the most and the fewest teeth any finger (at most
                    4000 px/s) can bring to each objective and the finish, and each objective's margin
                    (most teeth minus its cost); gates no path can take are named
  --paths DIR       with --solve: write each level's best and worst path into DIR as records
                    ("Level 3 best.record") that --replay plays
  --balance-report DIR
                    write a static page into DIR (index.html, with each plot also as an SVG file):
                    per level, the tooth count along the track for the careful bot, the careless bot
                    and the solver's best and worst paths; across levels, the difficulty curve (each
                    level's tightest margin as a share of the most teeth that can reach it)
  --generate N      with --seed S --out DIR: write into DIR (new or empty, not inside the content folder)
                    the content with N generated levels after its last, listed by the scene; each is
                    won by the careful bot, lost by the careless one and passes --validate; the same
                    seed writes the same files; play them with --content DIR
  --difficulty LO..HI
                    with --generate: each level's difficulty, its tightest objective margin as a
                    fraction of the most teeth any path brings there (default 0.1..0.35; lower is harder;
                    0 < LO <= HI < 1)

  --help            show this text

Exit status: 0 when all went well, 1 when a level got stuck (10 simulated minutes without an ending),
the content could not be loaded or a designer tool found problems, 2 for a bad command line.
)";
}

} // namespace VarnholtApp
