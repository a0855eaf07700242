/*
 * Draws random levels until one passes the checks and is won by good play and lost by bad. An
 * attempt goes from a Draft of stages through Write, which turns it into content text, and Build,
 * which makes objects of that text, to the solver. This happens twice: first with provisional
 * costs, so that SetCosts can see how many teeth arrive, then with the final ones, which Refusal
 * judges. The random stream of a level number carries on from attempt to attempt, so the order of
 * the draws is part of the result.
 */
#include "Varnholt/Tools/LevelGenerator.hpp"

#include "Varnholt/Tools/ContentOrigins.hpp"
#include "Varnholt/Tools/LevelChecks.hpp"
#include "Varnholt/Tools/LevelDifficulty.hpp"
#include "Varnholt/Tools/ProblemReport.hpp"
#include "Varnholt/Tools/Solver.hpp"
#include "Varnholt/Tools/SolverLevel.hpp"

#include "assets/ContentFormat.hpp"
#include "assets/ContentRoot.hpp"
#include "assets/SceneBuilder.hpp"
#include "assets/TemplateLibrary.hpp"
#include "scene/Fields.hpp"
#include "scene/World.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Varnholt::Tools {

namespace {

using Json = LevelParts::Json;
using Varnholt::Definitions::MultiplierType;

// The spacing of the hand-made levels: rows a lane change apart, objectives and the finish well past the
// lockout of the row before them.
constexpr int FirstRowZ = 28;
// Rows of one stage stand at 28, 52 and 76. An objective comes 23 after its stage's last row, the
// next stage's first row 25 after the objective.
constexpr int RowSpacing = 24;
constexpr int ObjectiveAfterRow = 23;
constexpr int RowAfterObjective = 25;
constexpr int FinishAfterObjective = 40;
// The two gates of a row stand at -1.75 and 1.75.
constexpr double LaneX = 1.75;
// The most an objective before the last may leave of the count that reaches it.
constexpr double GenerousMargin = 0.6;

// The template objects one build made, destroyed when the check of that build is done (no frame runs
// while levels are generated, so they go at once).
class BuiltLevel {
public:
    BuiltLevel(Kiln::World& world, Kiln::SceneObject& root) : _world(world), _root(&root) {}
    // The object owns the root and destroys it on every way out of the scope, exceptions and early
    // `continue` included. The world must outlive it.
    ~BuiltLevel() { _world.DestroyImmediately(*_root); }
    // A copy would destroy the same root twice.
    BuiltLevel(const BuiltLevel&) = delete;
    BuiltLevel& operator=(const BuiltLevel&) = delete;
    const Kiln::SceneObject& Root() const { return *_root; }

private:
    Kiln::World& _world;
    Kiln::SceneObject* _root;
};

} // namespace

LevelGenerator::LevelGenerator(const LevelParts& parts, const ValidationRules& rules, std::uint64_t seed,
                               DifficultyBand band)
    : _parts(parts), _rules(rules), _seed(seed), _band(band) {}

// Puts the new level in the folder of the last known one: with "Scenes/Level 12" as the last,
// number 13 gives "Scenes/Level 13", and without a slash just "Level 13". There must be at least
// one known level, since back() is undefined on an empty list.
std::string LevelGenerator::PathFor(int number) const {
    const std::string& last = _parts.levels.back();
    const auto slash = last.rfind('/');
    return fmt::format("{}Level {:02}", slash == std::string::npos ? "" : last.substr(0, slash + 1), number);
}

Kiln::Random& LevelGenerator::StreamFor(int number) {
    // The multiplier is odd, so the wrapping product differs for different numbers, and so does
    // the seed. A level's draws thus don't depend on which other levels were generated before it.
    const std::uint64_t place = static_cast<std::uint64_t>(number) * 0x9E3779B97F4A7C15ull;
    // try_emplace leaves an existing stream as it is: a second call for the same number continues
    // it instead of starting over.
    return _streams.try_emplace(number, _seed ^ place).first->second;
}

LevelGenerator::Gate LevelGenerator::DrawGate(Kiln::Random& random, MultiplierType type) {
    switch (type) {
    case MultiplierType::Sum:
        // The upper end of Range is exclusive, so this gives 3 to 15.
        return {type, random.Range(3, 16)};
    case MultiplierType::Multiply:
        // One value in five of the first draw gives a 4; otherwise the operand is 2 or 3. The
        // first draw is used up either way.
        return {type, random.Range(0, 5) == 0 ? 4 : random.Range(2, 4)};
    case MultiplierType::Substract:
        return {type, random.Range(2, 13)};
    case MultiplierType::Divide:
        return {type, random.Range(2, 4)};
    }
    // Reached only for a type not listed above, which gets a default gate.
    return {};
}

LevelGenerator::Draft LevelGenerator::Draw(Kiln::Random& random) const {
    // Two to four stages, and below one to three rows in each; Fit may take some away again.
    Draft draft(static_cast<std::size_t>(random.Range(2, 5)));
    for (Stage& stage : draft) {
        stage.rows.resize(static_cast<std::size_t>(random.Range(1, 4)));
        for (Row& row : stage.rows) {
            const int kind = random.Range(0, 100);
            const bool adds = random.Range(0, 100) < 60;
            const bool subtracts = random.Range(0, 100) < 65;
            // The plain case, kind 0 to 54, keeps this good gate and the bad one next to it. The
            // other cases draw one of the two again. Moving any of these draws changes every level
            // a seed gives.
            Gate first = DrawGate(random, adds ? MultiplierType::Sum : MultiplierType::Multiply);
            Gate second = DrawGate(random, subtracts ? MultiplierType::Substract : MultiplierType::Divide);
            if (kind >= 55 && kind < 85) { // two good gates of different kinds
                // Takes the good type that `first` doesn't have, so the runner chooses between
                // adding and multiplying, not between two sums.
                second = DrawGate(random, adds ? MultiplierType::Multiply : MultiplierType::Sum);
            } else if (kind >= 85) { // the lesser of two evils
                first = DrawGate(random, subtracts ? MultiplierType::Divide : MultiplierType::Substract);
            }
            // Without this toss the first gate would stand on the left in every row.
            const bool goodLeft = random.Range(0, 2) == 0;
            row.left = goodLeft ? first : second;
            row.right = goodLeft ? second : first;
        }
        // With no breakables to choose from, the stage keeps its default and nothing is drawn.
        if (!_parts.breakables.empty()) {
            const int pick = random.Range(0, static_cast<int>(_parts.breakables.size()));
            stage.breakable = _parts.breakables[static_cast<std::size_t>(pick)];
        }
    }
    // Shortened before any cost is set, since taking out a row changes the counts that arrive at
    // the objectives.
    Fit(draft);
    return draft;
}

// Two stages of two rows and one row give rows at 28 and 52, an objective at 75, a row at 100, an
// objective at 123 and the finish at 163.
LevelGenerator::Layout LevelGenerator::LayOut(const Draft& draft) {
    Layout layout;
    int z = FirstRowZ;
    for (const Stage& stage : draft) {
        layout.rowZ.emplace_back();
        for (std::size_t row = 0; row < stage.rows.size(); ++row) {
            layout.rowZ.back().push_back(z);
            z += RowSpacing;
        }
        // After the loop z is already one spacing beyond the last row, so that spacing is taken
        // back first: 76 - 24 + 23 = 75.
        layout.objectiveZ.push_back(z - RowSpacing + ObjectiveAfterRow);
        z = layout.objectiveZ.back() + RowAfterObjective;
    }
    layout.finishZ = layout.objectiveZ.empty() ? z : layout.objectiveZ.back() + FinishAfterObjective;
    return layout;
}

// Rows, then stages, go from the end until the finish stands no further than the content's furthest.
void LevelGenerator::Fit(Draft& draft) const {
    // The layout is worked out anew on each pass, and each pass removes a row or a stage, so the
    // loop ends. max_element returns the first of equals: stages of 3, 3 and 1 rows become 2, 3, 1
    // and then 2, 2, 1.
    while (LayOut(draft).finishZ > _parts.furthestFinishZ) {
        const auto longest = std::max_element(draft.begin(), draft.end(), [](const Stage& a, const Stage& b) {
            return a.rows.size() < b.rows.size();
        });
        if (longest->rows.size() > 1) {
            longest->rows.pop_back();
        } else if (draft.size() > 1) {
            // Here the longest stage has one row, so they all have, and the last stage goes as a
            // whole.
            draft.pop_back();
        } else {
            return; // one stage of one row is the shortest level there is
        }
    }
}

std::string LevelGenerator::Write(const Draft& draft, int number) const {
    // Starts from a copy of the root part, whose other fields are kept; its children are replaced
    // as a whole at the end.
    Json level = _parts.root;
    level["name"] = fmt::format("Level {:02}", number);
    Json children = Json::array();
    const Layout layout = LayOut(draft);
    int rowNumber = 0;
    for (std::size_t k = 0; k < draft.size(); ++k) {
        for (std::size_t r = 0; r < draft[k].rows.size(); ++r) {
            const Row& row = draft[k].rows[r];
            const int z = layout.rowZ[k][r];
            ++rowNumber;
            // The gates are numbered through the whole level, not per stage: row 1 has places 1
            // and 2, row 2 has 3 and 4.
            children.push_back(_parts.Gate(fmt::format("Gate {} Left", rowNumber), -LaneX, z,
                                           2 * rowNumber - 1, row.left.type, row.left.value));
            children.push_back(_parts.Gate(fmt::format("Gate {} Right", rowNumber), LaneX, z, 2 * rowNumber,
                                           row.right.type, row.right.value));
        }
        const int place = static_cast<int>(k) + 1;
        // Writes whatever cost the draft holds, which on the first of Next's two calls is not yet
        // the one from SetCosts.
        children.push_back(_parts.Objective(fmt::format("Objective {}", place), layout.objectiveZ[k], place,
                                            draft[k].cost, draft[k].breakable));
    }
    children.push_back(_parts.Finish(layout.finishZ));
    level["children"] = std::move(children);
    return Json{{"version", 1}, {"object", std::move(level)}}.dump(2) + "\n";
}

// On success the caller has to destroy the returned root, which Next does by wrapping it in a
// BuiltLevel at once.
Kiln::SceneObject& LevelGenerator::Build(const std::string& text, int number,
                                         Kiln::TemplateLibrary& templates) const {
    Kiln::SceneBuilder builder(
        templates, Kiln::ContentRoot::DisplayName(PathFor(number), Kiln::ContentRoot::DataExtension));
    try {
        const Kiln::Json document = Kiln::ContentFormat::Parse(text, builder.file);
        Kiln::SceneObject& root = builder.CreateTemplateObject(document["object"]);
        // Fields are loaded once the whole object tree has been made.
        builder.LoadFields();
        return root;
    } catch (...) {
        // No root has been returned yet, so no BuiltLevel will clean up: what was built so far is
        // destroyed here before the exception goes on.
        for (Kiln::SceneObject* object : builder.Built()) {
            templates.TargetWorld().DestroyImmediately(*object);
        }
        throw;
    }
}

// Each objective's cost, in track order, leaves a margin inside the band on the most teeth any path
// brings it with the costs before it paid. False when some objective cannot be given one.
bool LevelGenerator::SetCosts(Draft& draft, const SolverLevel& placeholder, Kiln::Random& random) const {
    // A working copy, in which the costs are filled in one by one.
    SolverLevel level = placeholder;
    std::vector<std::size_t> objectives;
    for (const SolverLevel::Event& event : level.events) {
        if (!event.row && !level.checkpoints[static_cast<std::size_t>(event.index)].finish) {
            objectives.push_back(static_cast<std::size_t>(event.index));
        }
    }
    // The k-th stage is paired with the k-th objective on the track, which works only if their
    // numbers agree.
    if (objectives.size() != draft.size()) {
        return false;
    }
    for (std::size_t k = 0; k < draft.size(); ++k) {
        // The solver is made again for each objective, because the cost fixed in the round before
        // lowers what arrives at this one.
        const std::optional<int> best = Solver(level, _rules).CheckpointBounds()[objectives[k]].best;
        if (!best) {
            return false;
        }
        // The last objective is the tight one; those before it may leave more, so that the crowd grows.
        const double most = k + 1 == draft.size() ? _band.high : std::max(_band.high, GenerousMargin);
        // With a band of 0.25 to 0.5 and a best of 40, the last objective leaves 10 to 20 teeth
        // and so costs 20 to 30. Leaving at least 1 keeps the cost below the best, leaving at most
        // best - 1 keeps it at 1 or more; a best of 1 has no room and fails.
        const int lowest = std::max(1, static_cast<int>(std::ceil(_band.low * *best)));
        const int highest = std::min(*best - 1, static_cast<int>(std::floor(most * *best)));
        if (lowest > highest) {
            return false;
        }
        // The + 1 makes `highest` itself a possible draw.
        draft[k].cost = *best - random.Range(lowest, highest + 1);
        // Lowest and highest cost are made equal, so the next round reckons with exactly this
        // price.
        level.checkpoints[objectives[k]].minCost = level.checkpoints[objectives[k]].maxCost = draft[k].cost;
    }
    return true;
}

// Returns the reason for turning a level down, or nullopt to accept it. The two results in `kept`
// are filled in only on acceptance.
std::optional<std::string> LevelGenerator::Refusal(const Kiln::SceneObject& level, int number,
                                                   Level& kept) const {
    ContentOrigins origins(kept.path);
    ProblemReport report(origins);
    LevelChecks(level, number, _rules, report).Run();
    if (!report.Problems().empty()) {
        return report.Problems().front().Text();
    }
    const SolverLevel solverLevel = SolverLevel::From(level, _rules);
    const Solver solver(solverLevel, _rules);
    const std::optional<double> difficulty = LevelDifficulty(solverLevel, solver);
    // The costs were chosen on the provisional level, so the difficulty is measured again on the
    // one built from the final text.
    if (!difficulty || !_band.Contains(*difficulty)) {
        return difficulty ? fmt::format("its difficulty {:.3f} is outside the band", *difficulty)
                          : std::string("no path reaches every objective");
    }
    const Solver::Path best = solver.BestPath();
    // The check for empty counts also guards the back() below.
    if (!best.finished || best.counts.empty()) {
        return "no path reaches the finish";
    }
    // Even the path with the fewest teeth must fail somewhere, or the choice of gates would not
    // matter.
    if (solver.WorstPath().finished) {
        return "its worst path reaches the finish, so a careless player would win it";
    }
    kept.difficulty = *difficulty;
    kept.bestAtFinish = best.counts.back();
    return std::nullopt;
}

LevelGenerator::Level LevelGenerator::Next(int number, Kiln::TemplateLibrary& templates) {
    Kiln::Random& random = StreamFor(number);
    Kiln::World& world = templates.TargetWorld();
    std::string last = "no draw";
    for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
        Draft draft = Draw(random);
        {
            // The inner block destroys the provisional level before the final one is built, so the
            // two are never in the world together.
            const BuiltLevel placeholder(world, Build(Write(draft, number), number, templates));
            if (!SetCosts(draft, SolverLevel::From(placeholder.Root(), _rules), random)) {
                last = "no cost leaves a margin inside the band";
                continue;
            }
        }
        // Keeps text and figures only, no scene objects, so it can be returned although `built` is
        // destroyed on the way out.
        Level kept{.number = number, .path = PathFor(number), .text = Write(draft, number)};
        kept.stages = static_cast<int>(draft.size());
        const BuiltLevel built(world, Build(kept.text, number, templates));
        const std::optional<std::string> refusal = Refusal(built.Root(), number, kept);
        if (!refusal) {
            return kept;
        }
        last = *refusal;
    }
    // Reached when all attempts are used up; the message quotes only the last refusal.
    throw std::runtime_error(fmt::format("level {}: none of {} drawn levels had a difficulty inside {} and "
                                         "a worst path that loses (the last: {}); try a wider band",
                                         number, MaxAttempts, _band.Text(), last));
}

} // namespace Varnholt::Tools
