/*
 * Builds a playable content folder in stages, each resting on the one before: check the request,
 * validate the source content, copy it, add the new levels, let the bots play them, and validate
 * the result. Run owns the clean-up, so Generate can simply return false or throw at any stage.
 * Between the stages the output folder itself carries the data: levels are written to disk and the
 * bots then play them from there. The vectors in Generate share one index per level, and the list
 * of pending indices decides what is redrawn.
 */
#include "Varnholt/Tools/GenerateCommand.hpp"

#include "Varnholt/Play/GameEngine.hpp"
#include "Varnholt/Tools/LevelCheck.hpp"
#include "Varnholt/Tools/LevelGenerator.hpp"
#include "Varnholt/Tools/LevelParts.hpp"
#include "Varnholt/Tools/UsageError.hpp"
#include "Varnholt/Tools/Validator.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <vector>

namespace Varnholt::Tools {

namespace fs = std::filesystem;

namespace {

// Compares whole path components, not characters: /a/content/x is inside /a/content, /a/content2
// is not, and a folder counts as inside itself. The weakly canonical form also works for an output
// folder that does not exist yet.
bool Inside(const fs::path& path, const fs::path& folder) {
    const fs::path a = fs::weakly_canonical(path);
    const fs::path b = fs::weakly_canonical(folder);
    const auto [end, _] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
    return end == b.end();
}

struct Source {
    ValidationRules rules;
    LevelParts parts;
};

// The given content's rules and parts, or none (with its errors written) when it does not validate.
std::optional<Source> ReadSource(const fs::path& content, std::ostream& out) {
    Validator validator(content);
    int errors = 0;
    // Warnings are passed over without a word; one error is enough to refuse the content. Rules
    // and levels are taken from the validator only after this run.
    for (const ContentProblem& problem : validator.Run()) {
        if (!problem.warning) {
            out << problem.Text() << "\n";
            ++errors;
        }
    }
    if (errors > 0) {
        out << fmt::format("the content in {} has {} problem{} (see --validate); levels made from it would "
                           "share them\n",
                           content.string(), errors, errors == 1 ? "" : "s");
        return std::nullopt;
    }
    return Source{validator.Rules(), LevelParts::Read(content, validator.Levels())};
}

void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream << text;
    // Flushing pushes the buffered text out while the result can still be checked. A stream that
    // failed to open or to write stays failed, so this one test covers those cases too.
    if (!stream.flush()) {
        throw std::runtime_error(fmt::format("cannot write {}", file.string()));
    }
}

struct Outcome {
    LevelCheck::Play careful;
    LevelCheck::Play careless;
    // Both runs must have reached their proper end. A careless bot that got stuck has not lost, so
    // such a level is refused just like one it won.
    bool Kept() const {
        return careful.status == RunResult::Status::Finished && careful.completed &&
               careless.status == RunResult::Status::Finished && !careless.completed;
    }
};

// Where the careless bot lost: the objective (its place among the level's), its cost and the teeth brought.
std::string CarelessLoss(const LevelCheck::Play& careless) {
    // A loss without an objective on record is described by its time alone.
    if (!careless.loss) {
        return fmt::format("lost after {:.1f} s", careless.seconds);
    }
    return fmt::format("lost at objective {} (cost {}, brought {})", careless.loss->objective,
                       careless.loss->cost, careless.loss->teeth);
}

// Both vectors are read at the same index, so outcomes must be at least as long as levels. The
// word "won" is fixed text, which holds because the table is printed only once every outcome is
// kept.
void PrintTable(const std::vector<LevelGenerator::Level>& levels, const std::vector<Outcome>& outcomes,
                std::ostream& out) {
    out << fmt::format("{:<6} {:>6} {:>10} {:>5} | {:<14} | {}\n", "level", "stages", "difficulty", "best",
                       "careful", "careless");
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelCheck::Play& careful = outcomes[i].careful;
        out << fmt::format("{:<6} {:>6} {:>10.3f} {:>5} | won {:>10} | {}\n", levels[i].number,
                           levels[i].stages, levels[i].difficulty, levels[i].bestAtFinish,
                           careful.finishTeeth ? std::to_string(*careful.finishTeeth) : "-",
                           CarelessLoss(outcomes[i].careless));
    }
}

} // namespace

// Reads the disk but writes nothing, so it may be called ahead of Run, which repeats it before its
// own first write.
void GenerateCommand::Check(const GenerateRequest& request) {
    if (request.count < 1 || request.count > MaxLevels) {
        throw UsageError(
            fmt::format("--generate expects from 1 to {} levels, got {}", MaxLevels, request.count));
    }
    if (request.out.empty()) {
        throw UsageError("--generate needs --out DIR, a new or empty folder for the content it writes");
    }
    std::error_code error;
    // With the error code overloads a failed query does not throw. If the folder cannot be
    // examined for emptiness, is_empty gives false and the folder is refused.
    if (fs::exists(request.out, error) &&
        (!fs::is_directory(request.out, error) || !fs::is_empty(request.out, error))) {
        throw UsageError(fmt::format("--out {} exists and is not an empty folder; nothing is overwritten",
                                     request.out.string()));
    }
    // An empty path stands for no folder and is skipped. Without this test the recursive copy in
    // Run could be asked to copy a folder into itself.
    for (const fs::path& content : {request.content, request.shipped}) {
        if (!content.empty() && Inside(request.out, content)) {
            throw UsageError(
                fmt::format("--out {} lies inside the content folder {}, which is never written to",
                            request.out.string(), content.string()));
        }
    }
}

bool GenerateCommand::Run(std::ostream& out) {
    Check(_request);
    const std::optional<Source> source = ReadSource(_request.content, out);
    if (!source) {
        return false;
    }
    // Must be noted before the folder is created, since afterwards it would exist in either case
    // and RemoveOutput could not tell a new folder from one that was already there.
    _createdOut = !fs::exists(_request.out);
    fs::create_directories(_request.out);
    try {
        fs::copy(_request.content, _request.out, fs::copy_options::recursive);
        if (Generate(out, source->parts, source->rules)) {
            return true;
        }
    } catch (...) {
        // Also reached when the copy itself breaks off halfway, so a partial copy is removed
        // before the error travels on to the caller.
        RemoveOutput();
        throw;
    }
    RemoveOutput();
    return false;
}

// The levels, drawn until both bots keep to the rule; then the whole folder is validated.
bool GenerateCommand::Generate(std::ostream& out, const LevelParts& parts, const ValidationRules& rules) {
    // Numbering goes on after the content's own levels: with 12 of them and a count of 3, the new
    // ones are 13, 14 and 15.
    const int first = static_cast<int>(parts.levels.size()) + 1;
    const auto count = static_cast<std::size_t>(_request.count);
    // One generator serves all rounds. Making it anew in each round would start again from the
    // same seed.
    LevelGenerator generator(parts, rules, _request.seed, _request.band);
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < count; ++i) {
        paths.push_back(generator.PathFor(first + static_cast<int>(i)));
        // The folder holds only the copied content at this point, so a file found here came from
        // there and would be overwritten by the new level.
        if (fs::exists(_request.out / (paths.back() + ".json"))) {
            out << fmt::format("{}.json exists in {} but GameManager.levels does not list it; list or remove "
                               "it first\n",
                               paths.back(), _request.content.string());
            return false;
        }
    }
    // The scene already lists every new path before the level files exist; they follow in the
    // first round.
    WriteText(_request.out / LevelParts::SceneFile, parts.SceneWith(paths));
    std::vector<LevelGenerator::Level> levels(count);
    std::vector<Outcome> outcomes(count);
    std::vector<std::size_t> pending(count);
    for (std::size_t i = 0; i < count; ++i) {
        pending[i] = i;
    }
    // Each round redraws only the refused levels. If the second of three fails, pending becomes
    // {1}, and the files and outcomes of the other two stay as they are.
    for (int round = 0; round < MaxBotRounds && !pending.empty(); ++round) {
        {
            // This block limits the engine's life: it lends its templates to the generator and is
            // gone before the bots start their own play. All pending levels are on disk by then.
            Play::GameEngineSetup setup;
            setup.content = _request.out;
            Play::GameEngine engine(std::move(setup));
            for (std::size_t i : pending) {
                levels[i] = generator.Next(first + static_cast<int>(i), engine.Engine().Scenes().Templates());
                WriteText(_request.out / (levels[i].path + ".json"), levels[i].text);
            }
        }
        const LevelCheck check(_request.out);
        std::vector<std::size_t> refused;
        for (std::size_t i : pending) {
            outcomes[i] = {check.PlayLevel(levels[i].number, BotKind::Careful),
                           check.PlayLevel(levels[i].number, BotKind::Careless)};
            if (!outcomes[i].Kept()) {
                refused.push_back(i);
            }
        }
        // Replacing the list at the end of the round, not while it is being walked, keeps the
        // loops above valid. An empty list ends the rounds early.
        pending = std::move(refused);
    }
    // Only the first level still pending is named, though several may be left.
    if (!pending.empty()) {
        out << fmt::format("level {}: in {} draws the careful bot never won it while the careless bot lost\n",
                           levels[pending.front()].number, MaxBotRounds);
        return false;
    }
    PrintTable(levels, outcomes, out);
    Validator validator(_request.out);
    // A false result makes Run remove the folder again, even though every level has passed the
    // bots by now.
    if (!validator.Report(_request.out, out)) {
        return false;
    }
    out << fmt::format("wrote {} level{} ({} to {}) into {}; play them with --content {}\n", count,
                       count == 1 ? "" : "s", levels.front().number, levels.back().number,
                       _request.out.string(), _request.out.string());
    return true;
}

// Only what this command wrote: the folder was new or empty.
void GenerateCommand::RemoveOutput() const {
    std::error_code error;
    // A folder this command created goes as a whole, while one that was there before is only
    // emptied. Removal errors land in the error code, so a file that cannot be deleted does not
    // hide the failure that led here.
    if (_createdOut) {
        fs::remove_all(_request.out, error);
        return;
    }
    for (const auto& entry : fs::directory_iterator(_request.out, error)) {
        fs::remove_all(entry.path(), error);
    }
}

} // namespace Varnholt::Tools
