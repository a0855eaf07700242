#include "Varnholt/Tools/BalanceReport.hpp"
#include "Varnholt/Tools/FixtureContent.hpp"
#include "Varnholt/Tools/LevelCheck.hpp"
#include "Varnholt/Tools/PathRecording.hpp"
#include "Varnholt/Tools/Solver.hpp"
#include "Varnholt/Tools/SolverLevel.hpp"
#include "Varnholt/Tools/Validator.hpp"

#include "core/Log.hpp"

#include <fmt/format.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>

namespace Varnholt::Tools {
namespace {

using Point = std::pair<float, float>;

// The points of the polyline of class `name` in an SVG text.
std::vector<Point> PolylinePoints(const std::string& svg, const std::string& name) {
    const std::regex line("<polyline class=\"" + name + "\"[^>]* points=\"([^\"]*)\"");
    std::smatch match;
    if (!std::regex_search(svg, match, line)) {
        return {};
    }
    std::vector<Point> points;
    std::istringstream text(match[1].str());
    std::string pair;
    while (text >> pair) {
        const auto comma = pair.find(',');
        points.emplace_back(std::stof(pair.substr(0, comma)), std::stof(pair.substr(comma + 1)));
    }
    return points;
}

// The count a run had when the runner reached track position z: the last change before it.
int CountAt(const ToothProfile& profile, float z) {
    int count = 0;
    for (const ToothProfile::Sample& sample : profile.samples) {
        if (sample.z > z) {
            break;
        }
        count = sample.teeth;
    }
    return count;
}

class BalanceReportOnFixture : public testing::Test {
protected:
    static void SetUpTestSuite() {
        Kiln::Log::SetQuiet(true);
        report = std::make_unique<BalanceReport>(VarnholtToolsTests::FixtureContentFolder());
        std::ostringstream out;
        ASSERT_TRUE(report->Measure(out)) << out.str();
    }
    static void TearDownTestSuite() { report.reset(); }
    static std::unique_ptr<BalanceReport> report;
};

std::unique_ptr<BalanceReport> BalanceReportOnFixture::report;

// Every line of every plot is its run's count, step by step, in the plot's frame: read back from the
// SVG's points, the positions and counts are the ones the run went through.
TEST_F(BalanceReportOnFixture, EachPlotsLinesAreItsRunsCounts) {
    ASSERT_EQ(report->Levels().size(), 3u);
    for (const BalanceReport::Level& level : report->Levels()) {
        const std::string svg = BalanceReport::Plot(level);
        const BalancePlot frame = BalanceReport::PlotFrame(level);
        const std::pair<const char*, const ToothProfile*> lines[] = {{"careful bot", &level.careful},
                                                                     {"careless bot", &level.careless},
                                                                     {"solver best", &level.best},
                                                                     {"solver worst", &level.worst}};
        for (const auto& [name, profile] : lines) {
            SCOPED_TRACE(testing::Message() << "level " << level.number << ", " << name);
            const std::vector<Point> points = PolylinePoints(svg, name);
            ASSERT_GE(profile->samples.size(), 2u) << "a run changes its count at least at the finish";
            ASSERT_EQ(points.size(), profile->samples.size() * 2 - 1);
            for (std::size_t i = 0; i < profile->samples.size(); ++i) {
                const auto& [x, y] = points[i == 0 ? 0 : i * 2];
                EXPECT_NEAR(x, frame.X(profile->samples[i].z), 0.051f) << "sample " << i;
                EXPECT_NEAR(y, frame.Y(static_cast<float>(profile->samples[i].teeth)), 0.051f)
                    << "sample " << i;
                if (i > 0) { // the step holds the count before the change up to where it changed
                    EXPECT_NEAR(points[i * 2 - 1].second,
                                frame.Y(static_cast<float>(profile->samples[i - 1].teeth)), 0.051f);
                }
            }
        }
    }
}

// The runs behind the lines are the ones the other tools report: the bots' results and counts at the
// finish are the level check's, and the solver's paths bring to each objective and the finish what
// their records bring there (a gift's draw is the game's, so a path's count after one is the run's).
TEST_F(BalanceReportOnFixture, TheRunsAreTheLevelChecksAndTheSolversPaths) {
    LevelCheck check(VarnholtToolsTests::FixtureContentFolder());
    std::ostringstream table;
    check.Run(table);
    Validator validator(VarnholtToolsTests::FixtureContentFolder());
    validator.Run();
    ASSERT_EQ(check.Rows().size(), report->Levels().size());
    for (const BalanceReport::Level& level : report->Levels()) {
        SCOPED_TRACE(testing::Message() << "level " << level.number);
        const auto& row = check.Rows()[static_cast<std::size_t>(level.number - 1)];
        EXPECT_EQ(level.careful.completed, row.careful.completed);
        EXPECT_EQ(level.careless.completed, row.careless.completed);
        if (row.careful.finishTeeth) {
            EXPECT_EQ(CountAt(level.careful, level.finishZ), *row.careful.finishTeeth);
        }
        const SolverLevel solverLevel = SolverLevel::From(
            *validator.Levels()[static_cast<std::size_t>(level.number - 1)], validator.Rules());
        const Solver solver(solverLevel, validator.Rules());
        for (const auto& [path, profile] :
             {std::pair{solver.BestPath(), &level.best}, std::pair{solver.WorstPath(), &level.worst}}) {
            PathRecording::Counts played;
            PathRecording::Make(VarnholtToolsTests::FixtureContentFolder(), level.number, path.waypoints,
                                validator.Rules(), &played);
            ASSERT_FALSE(played.arriving.empty());
            std::size_t k = 0;
            for (const SolverLevel::Event& event : solverLevel.events) {
                if (!event.row && k < played.arriving.size()) {
                    const auto& checkpoint = solverLevel.checkpoints[static_cast<std::size_t>(event.index)];
                    EXPECT_EQ(CountAt(*profile, checkpoint.entryZ), played.arriving[k++])
                        << checkpoint.object->Name();
                }
            }
        }
    }
}

TEST_F(BalanceReportOnFixture, TheDifficultyCurveHasOnePointPerLevelWithObjectives) {
    const std::string svg = report->Difficulty();
    const std::vector<Point> points = PolylinePoints(svg, "difficulty");
    std::size_t withObjectives = 0;
    for (const BalanceReport::Level& level : report->Levels()) {
        if (const auto fraction = BalanceReport::TightestMargin(level)) {
            ASSERT_LT(withObjectives, points.size());
            const BalanceReport::Objective& tightest = *std::min_element(
                level.objectives.begin(), level.objectives.end(), [](const auto& a, const auto& b) {
                    return static_cast<float>(*a.best - a.maxCost) / static_cast<float>(*a.best) <
                           static_cast<float>(*b.best - b.maxCost) / static_cast<float>(*b.best);
                });
            EXPECT_FLOAT_EQ(*fraction, static_cast<float>(*tightest.best - tightest.maxCost) /
                                           static_cast<float>(*tightest.best));
            ++withObjectives;
        }
    }
    EXPECT_EQ(points.size(), withObjectives);
}

// The page names every level and carries each plot inline; the files beside it are the same plots.
TEST_F(BalanceReportOnFixture, WritesThePageAndThePictures) {
    const KilnTests::TempDirectory temp;
    BalanceReport written(VarnholtToolsTests::FixtureContentFolder());
    std::ostringstream out;
    ASSERT_TRUE(written.Run(temp / "report", out)) << out.str();
    const std::string page = VarnholtToolsTests::ReadFile(temp / "report" / "index.html");
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_NE(page.find(VarnholtToolsTests::ReadFile(temp / "report" / "difficulty.svg")), std::string::npos);
    for (const BalanceReport::Level& level : report->Levels()) {
        const std::string plot =
            VarnholtToolsTests::ReadFile(temp / "report" / fmt::format("level-{:02}.svg", level.number));
        EXPECT_EQ(plot, BalanceReport::Plot(level)) << "the same seeds, the same runs";
        EXPECT_NE(page.find(plot), std::string::npos) << "level " << level.number;
    }
}

} // namespace
} // namespace Varnholt::Tools
