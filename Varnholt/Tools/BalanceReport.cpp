/*
 * Measures every level the validator returns and turns the results into an HTML page and separate
 * SVG files. Measure fills _levels, and everything after it only reads them: Difficulty, Page and
 * Run work on the whole list, while Plot, PlotFrame and LevelSection take a single level. Measure
 * must therefore come first, and Run does so itself. The AllSeries table ties each of a level's
 * four profiles to its name and look, so the plots and their scaling loop over the same set.
 */
#include "Varnholt/Tools/BalanceReport.hpp"

#include "Varnholt/Tools/LevelChecks.hpp"
#include "Varnholt/Tools/LevelDifficulty.hpp"
#include "Varnholt/Tools/Solver.hpp"
#include "Varnholt/Tools/SolverLevel.hpp"
#include "Varnholt/Tools/Validator.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>

namespace Varnholt::Tools {

namespace {

constexpr const char* Style =
    R"(body { font-family: sans-serif; margin: 24px; color: #222; max-width: 760px; }
table { border-collapse: collapse; margin: 8px 0 24px; }
th, td { border-bottom: 1px solid #ddd; padding: 3px 10px; text-align: right; }
th:first-child, td:first-child { text-align: left; }
svg { display: block; })";

// The solver's lines are wide and pale beneath the bots' narrow ones, so that a bot that takes the best
// or the worst path shows on it rather than hiding it.
struct Series {
    const char* name;
    const char* color;
    float width;
    const char* dashes;
    // A pointer to member: it names which of a level's profiles the series shows, and
    // `level.*series.profile` fetches it from a given level.
    ToothProfile BalanceReport::Level::*profile;
};

// The order is both the legend's order and the painting order, so the solver's wide lines must
// stay ahead of the bots' lines to lie beneath them.
constexpr Series AllSeries[] = {
    {"solver best", "#98df8a", 7, "", &BalanceReport::Level::best},
    {"solver worst", "#ff9896", 7, "", &BalanceReport::Level::worst},
    {"careful bot", "#1f77b4", 2, "", &BalanceReport::Level::careful},
    {"careless bot", "#d35400", 2, "6 4", &BalanceReport::Level::careless},
};

// A dash marks a missing count, which keeps it distinct from a real count of 0.
std::string Count(const std::optional<int>& count) {
    return count ? std::to_string(*count) : "-";
}

// The checks run from the outside in: whether the run finished at all, then whether the level was
// completed, then the teeth at the finish. A completed play must have at least one outcome,
// because front() is read without a check.
std::string Outcome(const ToothProfile& profile) {
    if (profile.result.status != RunResult::Status::Finished) {
        return profile.result.status == RunResult::Status::Stuck ? "stuck" : "error";
    }
    if (!profile.completed) {
        return "lost";
    }
    const auto& teeth = profile.result.outcomes.front().finishTeeth;
    return teeth ? fmt::format("won, {}", *teeth) : "won";
}

std::string Percent(const std::optional<float>& fraction) {
    return fraction ? fmt::format("{:.0f}%", *fraction * 100) : "-";
}

// A fixed cost prints as one number, a varying one as a range: 5 and 5 give "5", 3 and 8 give
// "3-8".
std::string CostText(const BalanceReport::Objective& objective) {
    return objective.minCost == objective.maxCost
               ? std::to_string(objective.minCost)
               : fmt::format("{}-{}", objective.minCost, objective.maxCost);
}

// Solves the level first, then walks its events in order to collect the objectives up to the
// finish, and last plays it four times. The objectives are thus filled in even for a level that is
// not played.
BalanceReport::Level Measured(int number, const Kiln::SceneObject& root, const std::filesystem::path& content,
                              const ValidationRules& rules) {
    const SolverLevel level = SolverLevel::From(root, rules);
    const Solver solver(level, rules);
    BalanceReport::Level measured;
    measured.number = number;
    measured.startZ = level.startZ;
    // Starts at the start and moves out with each event up to the finish checkpoint, so a level
    // with no events still has a valid value.
    measured.finishZ = level.startZ;
    for (const SolverLevel::Event& event : level.events) {
        measured.finishZ = std::max(measured.finishZ, event.z);
        if (event.row) {
            continue;
        }
        // The same index selects the checkpoint and the solver's bounds for it, so the two lists
        // must stay parallel.
        const auto& checkpoint = level.checkpoints[static_cast<std::size_t>(event.index)];
        // The finish is no objective. Its position has already been taken into finishZ above, and
        // events after it are left out.
        if (checkpoint.finish) {
            break;
        }
        const auto& bounds = solver.CheckpointBounds()[static_cast<std::size_t>(event.index)];
        measured.objectives.push_back({checkpoint.object->Name(), checkpoint.entryZ, checkpoint.minCost,
                                       checkpoint.maxCost, bounds.best, bounds.worst});
    }
    // Without a finish, the four profiles stay empty and `played` stays false, which LevelSection
    // later turns into a note.
    if (!LevelChecks::HasFinish(root)) {
        return measured;
    }
    measured.played = true;
    measured.careful = ToothProfile::OfBot(content, number, BotKind::Careful);
    measured.careless = ToothProfile::OfBot(content, number, BotKind::Careless);
    // The solver's paths are played through the game by their waypoints, so these lines show
    // counts from a run and not the solver's own bounds.
    measured.best = ToothProfile::OfPath(content, number, solver.BestPath().waypoints, rules);
    measured.worst = ToothProfile::OfPath(content, number, solver.WorstPath().waypoints, rules);
    return measured;
}

bool WriteText(const std::filesystem::path& file, const std::string& text, std::ostream& out) {
    // Binary mode keeps the line ends as written on every platform.
    std::ofstream stream(file, std::ios::binary);
    stream << text;
    // Closing before the test flushes the buffer, so a late write error shows in the stream's
    // state just as a failed open does.
    stream.close();
    if (!stream) {
        out << fmt::format("varnholt: cannot write {}\n", file.string());
        return false;
    }
    return true;
}

} // namespace

bool BalanceReport::Measure(std::ostream& out) {
    Validator validator(_content);
    // Run comes before Levels and Rules are read, because both are taken from the validator's
    // results.
    validator.Run();
    const auto& levels = validator.Levels();
    if (levels.empty()) {
        out << "varnholt: no level to report on in " << _content.string() << " (see --validate)\n";
        return false;
    }
    // Cleared only once there are levels to measure, so a failed call leaves earlier results in
    // place, and a repeated call does not append to them.
    _levels.clear();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        _levels.push_back(Measured(static_cast<int>(i + 1), *levels[i], _content, validator.Rules()));
    }
    return true;
}

std::optional<float> BalanceReport::TightestMargin(const Level& level) {
    std::optional<float> tightest;
    for (const Objective& objective : level.objectives) {
        // An objective with no best count is treated as reached with 0 teeth. The first fraction
        // is compared with itself, and later ones can only lower the result: 0.25, 0.1 and 0.4
        // leave 0.1. No objectives leave it empty.
        const auto fraction =
            static_cast<float>(MarginFraction(objective.best.value_or(0), objective.maxCost));
        tightest = std::min(tightest.value_or(fraction), fraction);
    }
    return tightest;
}

BalancePlot BalanceReport::PlotFrame(const Level& level) {
    // Starts at 1 so that a level without samples or costs still has a scale. Costs count too:
    // with at most 37 teeth and a cost of 45, the frame is asked for 45 and rounds up to 50.
    int most = 1;
    float end = level.finishZ;
    for (const Series& series : AllSeries) {
        for (const ToothProfile::Sample& sample : (level.*series.profile).samples) {
            most = std::max(most, sample.teeth);
            end = std::max(end, sample.z);
        }
    }
    for (const Objective& objective : level.objectives) {
        most = std::max(most, objective.maxCost);
    }
    return {level.startZ, end, 0, static_cast<float>(most)};
}

std::string BalanceReport::Plot(const Level& level) {
    std::vector<BalancePlot::Line> lines;
    for (const Series& series : AllSeries) {
        // The line keeps a pointer into `level`, which is fine because the lines are used up
        // before this function returns.
        lines.push_back({series.name, series.color, series.width, series.dashes, &(level.*series.profile)});
    }
    std::vector<BalancePlot::Mark> marks;
    for (const Objective& objective : level.objectives) {
        marks.push_back({objective.z, fmt::format("{} ({})", objective.name, CostText(objective))});
    }
    return PlotFrame(level).Level(fmt::format("Level {}: teeth along the track", level.number), lines, marks);
}

std::string BalanceReport::Difficulty() const {
    std::vector<std::optional<float>> fractions;
    for (const Level& level : _levels) {
        // Levels without objectives are passed on as empty entries, because a fraction's place in
        // the list is its level number.
        fractions.push_back(TightestMargin(level));
    }
    return BalancePlot::Difficulty(fractions);
}

std::string BalanceReport::LevelSection(const Level& level) {
    // The id is the target of the link in Page's summary table, so both must keep the same form.
    std::string html = fmt::format("<h2 id=\"level-{0}\">Level {0}</h2>\n", level.number);
    if (!level.played) {
        html += "<p>" + BalancePlot::Escaped(std::string(LevelChecks::NoFinish)) + "</p>\n";
    }
    html += Plot(level);
    html += "<table><tr><th>objective</th><th>cost</th><th>best</th><th>worst</th><th>margin</th></tr>\n";
    for (const Objective& objective : level.objectives) {
        // This margin is in teeth, unlike the summary's percentage, and uses the highest cost: a
        // best of 40 against a cost of 25-30 gives 10.
        const std::string margin = objective.best ? std::to_string(*objective.best - objective.maxCost) : "-";
        html += fmt::format("<tr><td>{}</td><td>{}</td><td>{}</td><td>{}</td><td>{}</td></tr>\n",
                            BalancePlot::Escaped(objective.name), CostText(objective), Count(objective.best),
                            Count(objective.worst), margin);
    }
    return html + "</table>\n";
}

std::string BalanceReport::Page() const {
    // The style goes in as an argument because its braces would be read as placeholders in the
    // format string.
    std::string html =
        fmt::format("<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                    "<title>Varnholt balance report</title>\n<style>\n{}\n</style></head><body>\n"
                    "<h1>Balance report</h1>\n",
                    Style);
    html +=
        "<p>The tooth count along each level's track: the careful and the careless bot as the level check "
        "plays them, and the solver's best and worst paths played through the game. Dashed lines mark "
        "the objectives, with their cost.</p>\n";
    html += Difficulty();
    html += "<table><tr><th>level</th><th>careful bot</th><th>careless bot</th><th>solver best</th>"
            "<th>solver worst</th><th>tightest margin</th></tr>\n";
    for (const Level& level : _levels) {
        html += fmt::format("<tr><td><a href=\"#level-{0}\">{0}</a></td><td>{1}</td><td>{2}</td><td>{3}</td>"
                            "<td>{4}</td><td>{5}</td></tr>\n",
                            level.number, Outcome(level.careful), Outcome(level.careless),
                            Outcome(level.best), Outcome(level.worst), Percent(TightestMargin(level)));
    }
    html += "</table>\n";
    for (const Level& level : _levels) {
        html += LevelSection(level);
    }
    return html + "</body></html>\n";
}

bool BalanceReport::Run(const std::filesystem::path& directory, std::ostream& out) {
    if (!Measure(out)) {
        return false;
    }
    std::error_code error;
    // The error code overload does not throw. Its result is not examined here; if the directory is
    // missing, the first WriteText fails and names the file.
    std::filesystem::create_directories(directory, error);
    // The first failed write skips all later ones, here and in the loop, and files already written
    // stay in place.
    bool written = WriteText(directory / "index.html", Page(), out) &&
                   WriteText(directory / "difficulty.svg", Difficulty(), out);
    for (const Level& level : _levels) {
        // Two-digit padding keeps the files in level order when sorted by name: level 2 comes
        // before level 10.
        written =
            written && WriteText(directory / fmt::format("level-{:02}.svg", level.number), Plot(level), out);
    }
    if (written) {
        out << fmt::format("varnholt: wrote the balance report of {} levels to {}\n", _levels.size(),
                           (directory / "index.html").string());
    }
    return written;
}

} // namespace Varnholt::Tools
