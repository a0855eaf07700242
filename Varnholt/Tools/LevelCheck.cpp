/*
 * Plays a content folder's levels with two bots and judges the outcome. Control goes from loading
 * and validating the content, through a table in which unplayable levels are already marked as
 * failed, to the plays themselves on several threads, then to the explanations, the printed table
 * and the verdict. A play is self-contained: it makes its own store, run and listener and returns
 * a plain Play. The stages hand over through _rows, where a row's status decides whether it is
 * played and explained, so the marking must come before the playing.
 */
#include "Varnholt/Tools/LevelCheck.hpp"

#include "Varnholt/Play/GameEngine.hpp"
#include "Varnholt/Tools/HeadlessRun.hpp"
#include "Varnholt/Tools/LevelChecks.hpp"
#include "Varnholt/Tools/LoadableContent.hpp"
#include "Varnholt/Tools/Solver.hpp"
#include "Varnholt/Tools/SolverLevel.hpp"
#include "Varnholt/Tools/Validator.hpp"

#include "Varnholt/Events/GameEventListener.hpp"
#include "Varnholt/Manager/GameManager.hpp"
#include "storage/MemoryStore.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>

namespace Varnholt::Tools {

namespace {

// The status is looked at before `completed`, which means something only for a run that finished:
// a stuck run also has `completed` false, but must not read as "lost".
std::string ResultText(const LevelCheck::Play& play) {
    switch (play.status) {
    case RunResult::Status::Stuck:
        return "stuck";
    case RunResult::Status::ContentFailed:
        return "error";
    case RunResult::Status::Finished:
        break;
    }
    return play.completed ? "won" : "lost";
}

std::string PlayColumns(const LevelCheck::Play& play) {
    // A play that has no tooth count at the finish shows a dash, so it can't be mistaken for a
    // count of 0.
    const std::string teeth = play.finishTeeth ? std::to_string(*play.finishTeeth) : "-";
    // The widths add up to 26 characters; with the three spaces PrintTable puts after them they
    // fill the 29 of its "careful bot" heading. Change them together with both header lines.
    return fmt::format("{:<6} {:>5} {:>5} {:>7.1f}", ResultText(play), teeth, play.coins, play.seconds);
}

// The counted objectives of a run as they start, and the one it failed at.
class ObjectiveWatch : public Varnholt::Events::GameEventListener {
public:
    // The finish is left out of the count, so the number matches the one ExplainLosses reaches
    // when it walks the solver's events. The first counted objective gets 1.
    void OnObjectiveStart(Varnholt::Events::ObjectiveKind kind, int value, int teeth) override {
        if (kind != Varnholt::Events::ObjectiveKind::Finish) {
            _last = {++_met, value, teeth};
        }
    }
    void OnObjectiveEnd(Varnholt::Events::ObjectiveResult result, int /*teeth*/) override {
        // A failure names no objective itself, so it is charged to the counted objective that
        // started last.
        if (result == Varnholt::Events::ObjectiveResult::Fail) {
            loss = _last;
        }
    }
    std::optional<LevelCheck::Play::Loss> loss;

private:
    int _met = 0;
    LevelCheck::Play::Loss _last;
};

// Tells a play that gave no verdict from one that was lost: a lost level has status Finished and
// is not failed.
bool Failed(const LevelCheck::Play& play) {
    return play.status != RunResult::Status::Finished;
}

} // namespace

LevelCheck::Play LevelCheck::PlayLevel(const std::filesystem::path& content, int level, BotKind bot) {
    auto store = std::make_unique<Kiln::MemoryStore>();
    store->SetInt("level", level);
    RunSettings settings;
    // Each level gets a seed of its own that depends on nothing but its number: level 3 plays with
    // 20240601 + 3 = 20240604, whichever thread plays it and whenever.
    settings.seed = GameSeed + static_cast<std::uint64_t>(level);
    settings.store = std::move(store);
    settings.content = content;
    settings.levels = 1;
    settings.bot = bot;
    settings.botSeed = bot == BotKind::Careful ? CarefulBotSeed : CarelessBotSeed;
    HeadlessRun run(std::move(settings));
    ObjectiveWatch watch;
    // The watch has to be subscribed before the run starts to count from the first objective. It
    // is declared after the run, so it goes out of scope first, and is unsubscribed before that.
    run.Game().Events().Subscribe(watch);
    const RunResult result = run.Run();
    run.Game().Events().Unsubscribe(watch);
    Play play;
    play.loss = watch.loss;
    play.status = result.status;
    play.message = result.message;
    play.seconds = result.simulatedSeconds;
    // A run that ended without an outcome keeps the simulated seconds set above, `completed` false
    // and no finish count; with an outcome, the level's own time replaces that of the whole run.
    if (!result.outcomes.empty()) {
        const Varnholt::Play::LevelOutcome& outcome = result.outcomes.front();
        play.completed = outcome.completed;
        play.finishTeeth = outcome.finishTeeth;
        play.coins = outcome.coins;
        play.seconds = outcome.seconds;
    }
    return play;
}

std::vector<LevelCheck::LevelRow> LevelCheck::EmptyRows(int count, const Validator& validator) {
    std::vector<LevelRow> rows;
    const auto& templates = validator.Levels();
    for (int level = 1; level <= count; ++level) {
        LevelRow& row = rows.emplace_back();
        row.level = level;
        // The count of levels may be larger than the list of templates, so the index is checked
        // first; level 1 is template 0.
        if (level <= static_cast<int>(templates.size()) &&
            !LevelChecks::HasFinish(*templates[static_cast<std::size_t>(level - 1)])) {
            // This status is what makes PlayAll pass over the row. Both bots get it, since PlayAll
            // looks at the careful one alone.
            row.careful.status = RunResult::Status::ContentFailed;
            row.careful.message = std::string(LevelChecks::NoFinish);
            row.careless = row.careful;
        }
    }
    return rows;
}

void LevelCheck::PlayAll(const std::filesystem::path& content, std::vector<LevelRow>& rows) const {
    struct Job {
        int level;
        BotKind bot;
        // Points into `rows`, so that vector must not grow or shrink until all threads are joined.
        // No two jobs share a Play, which is why the results are written without a lock.
        Play* play;
    };
    std::vector<Job> jobs;
    for (LevelRow& row : rows) {
        // A fresh row has status Finished, which at this stage means no more than that nothing has
        // ruled the level out.
        if (!Failed(row.careful)) {
            jobs.push_back({row.level, BotKind::Careful, &row.careful});
            jobs.push_back({row.level, BotKind::Careless, &row.careless});
        }
    }
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::atomic_flag failed;
    const auto work = [&] {
        // The atomic increment hands each index to one thread only. At the end every thread draws
        // one index past the last and stops there.
        for (std::size_t job = next++; job < jobs.size(); job = next++) {
            try {
                *jobs[job].play = PlayLevel(content, jobs[job].level, jobs[job].bot);
            } catch (...) {
                // Only the first thread to fail sets the flag and writes `failure`; later
                // exceptions are dropped. Catching here is necessary, since an exception leaving a
                // thread's function ends the program. The thread then goes on with the next job.
                if (!failed.test_and_set()) {
                    failure = std::current_exception();
                }
            }
        }
    };
    // hardware_concurrency may return 0 when the number of cores is unknown, hence the floor of 1.
    const unsigned wanted = _threads != 0 ? _threads : std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> helpers;
    // Counting starts at 1 because the calling thread works as well: 8 threads wanted for 6 jobs
    // start 5 helpers.
    for (std::size_t i = 1; i < std::min<std::size_t>(wanted, jobs.size()); ++i) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break; // no more threads to be had (or none at all): the ones there are do the rest
        }
    }
    // Since the caller takes jobs too, they all get done even if no helper could be started.
    work();
    for (std::thread& helper : helpers) {
        helper.join();
    }
    // Read only after the joins, which make the helper's write visible here. Rethrowing earlier
    // would destroy threads still joinable, and that ends the program.
    if (failure) {
        std::rethrow_exception(failure);
    }
}

bool LevelCheck::Run(std::ostream& out) {
    const LoadableContent loadable(_content);
    if (loadable.Failure()) {
        out << *loadable.Failure() << "\n";
        out << "balance rule: not met (no level could be played)\n";
        return false;
    }
    // Runs before the rows are made, because EmptyRows and ExplainLosses read the validator's
    // levels and rules.
    Validator validator(loadable.Folder());
    validator.Run();
    _rows = EmptyRows(loadable.LevelCount(), validator);
    // A load error takes the place of whatever EmptyRows put on the careful side. The text is
    // stored there alone, as BalanceProblems quotes the careful message first.
    for (const auto& [level, error] : loadable.Unloadable()) {
        Play& careful = _rows[static_cast<std::size_t>(level - 1)].careful;
        careful = {};
        careful.status = RunResult::Status::ContentFailed;
        careful.message = error;
        _rows[static_cast<std::size_t>(level - 1)].careless.status = RunResult::Status::ContentFailed;
    }
    PlayAll(loadable.Folder(), _rows);
    ExplainLosses(validator);
    PrintTable(_rows, out);
    const std::vector<std::string> problems = BalanceProblems(_rows);
    if (problems.empty()) {
        out << "balance rule: met\n";
        return true;
    }
    out << "balance rule: NOT met\n";
    for (const std::string& problem : problems) {
        out << "  " << problem << "\n";
    }
    return false;
}

// The solver's most at the objective each careful loss ended at (the n-th counted objective on the track).
void LevelCheck::ExplainLosses(Validator& validator) {
    for (LevelRow& row : _rows) {
        const std::optional<Play::Loss>& loss = row.careful.loss;
        // Only a finished, lost play with a recorded objective can be explained; the other rows
        // keep an empty explanation, which PrintTable leaves out.
        if (Failed(row.careful) || row.careful.completed || !loss) {
            continue;
        }
        std::string name = fmt::format("objective {}", loss->objective);
        // Stays "unknown" when the level has no template or the walk finds no matching objective;
        // "none" below means that the solver has no path to it.
        std::string best = "unknown";
        if (row.level <= static_cast<int>(validator.Levels().size())) {
            const auto level = SolverLevel::From(*validator.Levels()[static_cast<std::size_t>(row.level - 1)],
                                                 validator.Rules());
            const Solver solver(level, validator.Rules());
            int met = 0;
            // With the events row, objective, row, objective and a loss at objective 2, the rows
            // are skipped, `met` goes to 1 and then 2, and the fourth event matches.
            for (const SolverLevel::Event& event : level.events) {
                if (event.row) {
                    continue;
                }
                const auto& checkpoint = level.checkpoints[static_cast<std::size_t>(event.index)];
                if (!checkpoint.finish && ++met == loss->objective) {
                    name = fmt::format("'{}'", checkpoint.object->Name());
                    const auto most = solver.CheckpointBounds()[static_cast<std::size_t>(event.index)].best;
                    best = most ? std::to_string(*most) : "none";
                    break;
                }
            }
        }
        row.careful.explanation = fmt::format(
            "the careful bot lost at {}: it costs {}, the bot brought {}, the solver's best there is {}",
            name, loss->cost, loss->teeth, best);
    }
}

void LevelCheck::PrintTable(const std::vector<LevelRow>& rows, std::ostream& out) {
    out << fmt::format("{:<6}| {:<29}| {}\n", "", "careful bot", "careless bot");
    out << fmt::format("{:<6}| {:<6} {:>5} {:>5} {:>7}   | {:<6} {:>5} {:>5} {:>7}\n", "level", "result",
                       "teeth", "coins", "seconds", "result", "teeth", "coins", "seconds");
    for (const LevelRow& row : rows) {
        out << fmt::format("{:<6}| {}   | {}\n", row.level, PlayColumns(row.careful),
                           PlayColumns(row.careless));
        // Messages and the explanation go on indented lines under the row, so long texts don't
        // break the columns.
        for (const Play* play : {&row.careful, &row.careless}) {
            if (!play->message.empty()) {
                out << "      " << play->message << "\n";
            }
        }
        if (!row.careful.explanation.empty()) {
            out << "      " << row.careful.explanation << "\n";
        }
    }
}

std::vector<std::string> LevelCheck::BalanceProblems(const std::vector<LevelRow>& rows) {
    std::vector<std::string> problems;
    int carelessLosses = 0;
    for (const LevelRow& row : rows) {
        // A level that failed for either bot is one problem, not two. It is not counted as a
        // careless loss below, yet it still counts in the number of levels.
        if (Failed(row.careful) || Failed(row.careless)) {
            problems.push_back(fmt::format("level {}: {}", row.level,
                                           Failed(row.careful) ? row.careful.message : row.careless.message));
        }
        if (!Failed(row.careful) && !row.careful.completed) {
            problems.push_back(fmt::format("level {}: the careful bot lost it", row.level));
        }
        if (!Failed(row.careless) && !row.careless.completed) {
            ++carelessLosses;
        }
    }
    const int count = static_cast<int>(rows.size());
    // Multiplying avoids a rounded-down third. With 10 levels, 3 losses give 9 < 10 and break the
    // rule, 4 give 12 and meet it; (10 + 2) / 3 = 4 is the same limit rounded up. An empty table
    // passes.
    if (carelessLosses * 3 < count) {
        problems.push_back(
            fmt::format("the careless bot lost {} of {} levels; it must lose at least a third ({})",
                        carelessLosses, count, (count + 2) / 3));
    }
    return problems;
}

} // namespace Varnholt::Tools
