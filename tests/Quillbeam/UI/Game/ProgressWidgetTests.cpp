// The progress widgets (ProgressBar and LevelProgressBar share the display rule) and the level widgets.
#include "Quillbeam/UI/Game/LevelBar.hpp"
#include "Quillbeam/UI/Game/LevelProgressBar.hpp"
#include "Quillbeam/UI/Game/ProgressBar.hpp"

#include "Quillbeam/Support/FlowTestWorld.hpp"

#include "scene/FieldJson.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using Quillbeam::Interfaces::IProgressBar;
using Quillbeam::UI::Game::LevelBar;
using Quillbeam::UI::Game::LevelProgressBar;
using Quillbeam::UI::Game::ProgressBar;

// A widget with its labels and fill image as children, wired through its content fields.
template <class Widget>
class WidgetScene {
public:
    // Without parts the widget's references stay unset, which is how the tests cover a widget with
    // no labels or image.
    explicit WidgetScene(bool withParts = true) {
        Kiln::SceneObject& root = flow.world.CreateObject("Widget");
        widget = &root.AddComponent<Widget>();
        if (!withParts) {
            return;
        }
        Kiln::Json fields = Kiln::Json::object();
        // Walks the widget's declared fields, so one scene fits every widget type used here. The
        // field's type picks the component at compile time, and its name becomes both the child's
        // name and the key that Text() looks up. With several image fields, the last one would be
        // kept.
        Kiln::ForEachField(*widget, [&](std::string_view name, auto& member) {
            using Member = std::remove_reference_t<decltype(member)>;
            Kiln::SceneObject& part = flow.world.CreateObject(std::string(name), &root.Transform());
            if constexpr (std::is_same_v<Member, Kiln::Ref<Kiln::TextLabel>>) {
                member = &part.AddComponent<Kiln::TextLabel>();
                labels[std::string(name)] = member.Get();
            } else if constexpr (std::is_same_v<Member, Kiln::Ref<Kiln::Image>>) {
                member = &part.AddComponent<Kiln::Image>();
                image = member.Get();
            }
        });
    }
    // A name that is not a label field of the widget makes at() throw, which fails the test.
    std::string Text(const std::string& field) const { return labels.at(field)->Text(); }

    // Owns the world that the raw pointers below point into, so they are valid only as long as
    // this scene.
    FlowTesting::FlowTestWorld flow;
    Widget* widget = nullptr;
    std::map<std::string, Kiln::TextLabel*> labels;
    Kiln::Image* image = nullptr;
};

template <class Widget>
class ProgressDisplayTest : public ::testing::Test {};
using ProgressWidgets = ::testing::Types<ProgressBar, LevelProgressBar>;
TYPED_TEST_SUITE(ProgressDisplayTest, ProgressWidgets);

TYPED_TEST(ProgressDisplayTest, ShowsTheCeilingOfTheClampedPercentageAndFills) {
    // Progress is the input; stored is the clamped value expected back from both the widget and
    // the image's fill.
    struct Case {
        float progress;
        const char* text;
        float stored;
    };
    // Rounding goes up: 0.001 is 0.1 percent and reads 1%, while 0.5 is exactly 50 and stays
    // there. Clamping comes first, so 1.7 reads 100% and not 170%.
    const Case cases[] = {
        {0.374f, "38%", 0.374f}, // the ceiling in single precision
        {0, "0%", 0},
        {0.001f, "1%", 0.001f},
        {0.5f, "50%", 0.5f},
        {1, "100%", 1},
        {1.7f, "100%", 1},
        {-0.2f, "0%", 0},
    };
    // One widget serves all the cases, so each call must also replace what the last one showed, as
    // in the drop from 100% to 0% at the end.
    WidgetScene<TypeParam> scene;
    for (const Case& c : cases) {
        // Adds the input to any failure message, since the same checks run for every case.
        SCOPED_TRACE(c.progress);
        IProgressBar& bar = *scene.widget;
        bar.SetProgress(c.progress);
        EXPECT_FLOAT_EQ(bar.Progress(), c.stored);
        EXPECT_EQ(scene.Text("_progressText"), c.text);
        EXPECT_FLOAT_EQ(scene.image->FillAmount(), c.stored);
    }
}

TYPED_TEST(ProgressDisplayTest, MissingLabelAndImageAreSkipped) {
    WidgetScene<TypeParam> scene(false);
    // The value must still be clamped from 2 to 1 and stored when there is nothing to draw it on.
    scene.widget->SetProgress(2);
    EXPECT_FLOAT_EQ(scene.widget->Progress(), 1);
}

TEST(LevelWidgetTest, LevelProgressBarShowsTheLevelAndTheNext) {
    WidgetScene<LevelProgressBar> scene;
    // Level 9 makes the next level 10, so the second label also crosses into two digits.
    scene.widget->SetLevel(9);
    EXPECT_EQ(scene.widget->Level(), 9);
    EXPECT_EQ(scene.Text("_currentLevelText"), "9");
    EXPECT_EQ(scene.Text("_nextLevelText"), "10");
}

TEST(LevelWidgetTest, LevelBarShowsLevelAndTheNumber) {
    WidgetScene<LevelBar> scene;
    scene.widget->SetLevel(9);
    EXPECT_EQ(scene.Text("_levelText"), "LEVEL 9");

    // A second scene with a world of its own: the level is kept even with no label to show it.
    WidgetScene<LevelBar> bare(false);
    bare.widget->SetLevel(3);
    EXPECT_EQ(bare.widget->Level(), 3);
}

} // namespace
