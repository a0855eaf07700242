/*
 * Loads scenes from the fixture content and checks the objects that result: placement, references,
 * template copies, shared assets and the order of their creation and destruction. LoadSceneNow
 * loads at once, while LoadScene just records a request that ApplyPendingLoad carries out.
 * Components report their hooks to a shared journal, which the fixture points at its own log, so a
 * test can compare the exact sequence. Frame() runs the steps of one frame in order for tests that
 * need hooks beyond creation.
 */
#include "TestContent.hpp"

#include "core/Log.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kiln::SceneObject;
using KilnTests::CameraSetup;
using KilnTests::CameraUser;
using KilnTests::ContentWorld;
using KilnTests::Gate;
using KilnTests::GateKind;
using KilnTests::Mover;

class SceneLoadTest : public ::testing::Test {
protected:
    // The journal is a global pointer, so it is set before a test loads anything.
    void SetUp() override { KilnTests::journal = &log; }
    // log is declared after content and is therefore destroyed first. Clearing the pointer here
    // keeps hooks that run while the world is torn down from writing to a dead vector.
    void TearDown() override { KilnTests::journal = nullptr; }

    // Finds inactive roots too. A missing name throws, so a test ends there instead of using a
    // null object; with duplicate names the first root wins.
    SceneObject& Root(std::string_view name) {
        for (SceneObject* root : content.world.Roots()) {
            if (root->Name() == name) {
                return *root;
            }
        }
        throw std::runtime_error("no root " + std::string(name));
    }
    static SceneObject& Child(SceneObject& parent, int index) {
        return parent.Transform().Child(index)->Object();
    }
    // Destroyed objects are flushed last, after the hooks of the frame have run.
    void Frame() {
        content.world.RunFirstFrameSteps();
        content.world.RunFrame();
        content.world.RunAfterFrame();
        content.world.FlushDestroyed();
    }

    ContentWorld content{KilnTests::FixtureContent()};
    std::vector<std::string> log;
};

TEST_F(SceneLoadTest, BuildsObjectsWithPlacementAndReferencesForwardAndBack) {
    content.scenes.LoadSceneNow("Game");
    EXPECT_EQ(content.scenes.ActiveScene(), "Game");
    SceneObject& player = Root("Player");
    EXPECT_EQ(player.Tag(), "Player");
    EXPECT_EQ(player.Transform().Position(), Kiln::Vec3(0, 1, 0));
    SceneObject& helper = Child(player, 0);
    // The position is in world space, so it includes the player's own (0, 1, 0).
    EXPECT_EQ(helper.Transform().Position(), Kiln::Vec3(0, 3, 0)) << "children are placed in their parent";

    const Mover& mover = *player.GetComponent<Mover>();
    EXPECT_EQ(mover.target.Get(), &Root("Finish")) << "a reference to an object later in the file";
    EXPECT_EQ(mover.buddy.Get(), helper.GetComponent<Mover>()) << "a component reference by object id";
    EXPECT_EQ(mover.kind, GateKind::Multiply);
    EXPECT_EQ(mover.direction, Kiln::Vec3(1, 0, 0));
    EXPECT_FLOAT_EQ(mover.speed, 5) << "a field missing from the file keeps its constructor value";

    const Mover& helping = *helper.GetComponent<Mover>();
    // The size is asserted because the next lines index the list.
    ASSERT_EQ(helping.path.size(), 2u);
    EXPECT_EQ(helping.path[0].Get(), &player) << "a reference back to an ancestor";
    EXPECT_EQ(helping.path[1].Get(), &Child(Root("Gate 1"), 0))
        << "\"id/child\" names a child of an instance";
    EXPECT_EQ(content.world.FindWithTag("Finish"), &Root("Finish"));
    EXPECT_FALSE(Root("Hidden").ActiveSelf());
}

TEST_F(SceneLoadTest, TemplateInstancesAreCopiesWithTheirOverrides) {
    content.scenes.LoadSceneNow("Game");
    SceneObject& first = Root("Gate 1");
    SceneObject& second = Root("Gate");
    EXPECT_FALSE(first.IsTemplate());
    EXPECT_EQ(first.Transform().Position(), Kiln::Vec3(2, 0, 30));
    // The angle is read back from a rotation, so it is compared with a tolerance, unlike the
    // position.
    EXPECT_NEAR(first.Transform().EulerAngles().y, 90, 1e-3);

    EXPECT_EQ(first.GetComponent<Gate>()->kind, GateKind::Multiply) << "overridden";
    EXPECT_EQ(first.GetComponent<Gate>()->value, 3);
    EXPECT_EQ(second.GetComponent<Gate>()->kind, GateKind::Add) << "the template's own values";
    EXPECT_EQ(second.GetComponent<Gate>()->value, 2);

    // Both doors carry two Movers, and the override's index counts from 0 in the order
    // GetComponents returns them.
    const auto firstDoor = Child(first, 0).GetComponents<Mover>();
    const auto secondDoor = Child(second, 0).GetComponents<Mover>();
    ASSERT_EQ(firstDoor.size(), 2u);
    EXPECT_FLOAT_EQ(firstDoor[1]->speed, 9) << "\"Mover[1]\" overrides the second Mover";
    EXPECT_FLOAT_EQ(firstDoor[0]->speed, 5);
    EXPECT_FLOAT_EQ(secondDoor[1]->speed, 1);
    EXPECT_EQ(firstDoor[0]->target.Get(), &first) << "references inside the template point into the copy";
    // Two instances with different targets show that the reference is redirected for each copy,
    // not once for the template.
    EXPECT_EQ(secondDoor[0]->target.Get(), &second);

    // Read after both instances exist, so an override that leaked into the template would be
    // visible by now.
    SceneObject* original = content.scenes.Templates().Load("Templates/Gate");
    ASSERT_NE(original, nullptr);
    EXPECT_TRUE(original->IsTemplate());
    EXPECT_EQ(original->GetComponent<Gate>()->value, 2) << "overrides never reach the template";
}

TEST_F(SceneLoadTest, TemplatesMayHoldInstancesOfOtherTemplates) {
    content.scenes.LoadSceneNow("Game");
    SceneObject& level = Root("Level");
    ASSERT_EQ(level.Transform().ChildCount(), 2);
    SceneObject& first = Child(level, 0);
    SceneObject& last = Child(level, 1);
    // Both gates come from the same template, whose value is 2; the level template changes the
    // first to 5 and leaves the other alone.
    EXPECT_EQ(first.GetComponent<Gate>()->value, 5) << "the level template's override";
    EXPECT_EQ(last.Name(), "Last Gate");
    EXPECT_EQ(last.GetComponent<Gate>()->value, 2);
    EXPECT_EQ(last.Transform().Position(), Kiln::Vec3(0, 0, 20));
    EXPECT_EQ(Child(last, 0).GetComponents<Mover>()[0]->target.Get(), &last);
    EXPECT_TRUE(first.ActiveInHierarchy());
}

TEST_F(SceneLoadTest, AssetsByPathAreLoadedOnceAndShared) {
    content.scenes.LoadSceneNow("Game");
    const CameraUser& user = *Root("Camera").GetComponent<CameraUser>();
    // Loaded again after the scene, this must return the very object the scene holds, since the
    // comparisons below are between pointers.
    const auto normal = content.assets.Load<CameraSetup>("Camera States/Normal");
    EXPECT_EQ(user.state, normal);
    EXPECT_EQ(user.states.at("Normal"), normal);
    EXPECT_EQ(user.states.at("Finish"), content.assets.Load<CameraSetup>("Camera States/Finish"));
    EXPECT_FLOAT_EQ(user.states.at("Finish")->minZoom, 20);
    const auto* spawner = Root("Spawner").GetComponent<KilnTests::Spawner>();
    EXPECT_EQ(spawner->prefab.Get(), content.scenes.Templates().Load("Templates/Tooth"));
}

TEST_F(SceneLoadTest, EveryCreationStepRunsAfterTheWholeSceneIsBuiltThenEveryFirstFrameStep) {
    content.scenes.LoadSceneNow("Order");
    // peer=B in a's entry means the reference was already resolved when a was created, although b
    // comes later. The object named Off is missing because it is inactive.
    EXPECT_EQ(log,
              (std::vector<std::string>{"a:create(peer=B)", "a1:create", "b:create(peer=B)", "quiet:create"}))
        << "fields, forward references included, are in place before the first hook; inactive objects wait";
    log.clear();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a:first", "a1:first", "b:first"}))
        << "a disabled component has no first frame yet";
    log.clear();
    Root("Off").SetActive(true);
    // Activation runs the creation hook straight away, with no frame in between.
    EXPECT_EQ(log, (std::vector<std::string>{"off:create"}));
}

TEST_F(SceneLoadTest, ReloadLeavesNoObjectOfTheOldSceneAlive) {
    content.scenes.LoadSceneNow("Game");
    const std::vector<SceneObject*> objects = KilnTests::SceneObjects(content.world);
    // These references turn false when their object is destroyed. The raw pointers in objects
    // dangle after the next load, so they must not be followed from there on.
    std::vector<Kiln::ObjectRef> old(objects.begin(), objects.end());
    const Kiln::Ref<Mover> oldMover = Root("Player").GetComponent<Mover>();
    const std::size_t gameCount = content.world.ObjectCount();
    // ObjectCount includes the templates and SceneObjects does not, so the difference is what has
    // to survive a load.
    const std::size_t templateCount = gameCount - objects.size();
    EXPECT_GT(templateCount, 0u) << "templates are objects of the world too, kept across loads";
    // Drops the entries from the first load, so the log below holds only what the change of scene
    // causes.
    log.clear();

    content.scenes.LoadScene("Menu");
    ASSERT_TRUE(content.scenes.ApplyPendingLoad());
    for (const Kiln::ObjectRef& ref : old) {
        EXPECT_FALSE(ref) << "an object of the old scene is still alive";
    }
    EXPECT_FALSE(oldMover);
    EXPECT_EQ(content.world.Roots().size(), 1u);
    // The Menu scene adds a single object to the templates that were kept.
    EXPECT_EQ(content.world.ObjectCount(), templateCount + 1);
    EXPECT_EQ(log, (std::vector<std::string>{"finish:destroy", "player:destroy", "menu:create"}))
        << "old components are destroyed (latest root first, never-created ones silently) before the new "
           "scene is created";

    content.scenes.LoadScene("Game");
    ASSERT_TRUE(content.scenes.ApplyPendingLoad());
    // An equal count shows that the second load neither left old objects behind nor made further
    // copies of the templates.
    EXPECT_EQ(content.world.ObjectCount(), gameCount) << "the same scene again, with the same templates";
    for (const Kiln::ObjectRef& ref : old) {
        EXPECT_FALSE(ref) << "a reloaded scene is made of new objects";
    }
}

TEST_F(SceneLoadTest, ALoadAskedForDuringAFrameTakesEffectOnlyAtTheSafePoint) {
    content.scenes.LoadSceneNow("Switch");
    // A reference that notices destruction, so it can be tested after the load has removed the
    // object.
    const Kiln::ObjectRef switcher = &Root("Switch");
    content.world.RunFirstFrameSteps();
    content.world.RunFrame(); // the switcher asks for "Menu"
    EXPECT_TRUE(content.scenes.HasPendingLoad());
    content.world.RunAfterFrame();
    content.world.FlushDestroyed();
    // The request was made in the middle of a frame, when other hooks may still be using the old
    // scene, so even the end of the frame leaves it standing.
    EXPECT_TRUE(switcher) << "nothing changes before the frame loop applies the load";
    EXPECT_EQ(content.scenes.ActiveScene(), "Switch");

    EXPECT_TRUE(content.scenes.ApplyPendingLoad());
    EXPECT_FALSE(switcher);
    EXPECT_EQ(content.scenes.ActiveScene(), "Menu");
    EXPECT_FALSE(content.scenes.HasPendingLoad());
    // False here means there was nothing to do; a load that fails also returns false, and
    // LastError tells more.
    EXPECT_FALSE(content.scenes.ApplyPendingLoad()) << "nothing pending";
}

TEST_F(SceneLoadTest, AMissingSceneIsReportedAndLeavesAnEmptyWorld) {
    content.scenes.LoadSceneNow("Menu");
    // Has to exist before the load is applied in order to catch the message.
    Kiln::LogCapture capture;
    content.scenes.LoadScene("Nowhere");
    EXPECT_FALSE(content.scenes.ApplyPendingLoad());
    // LastError is dereferenced on the next line, so the test stops here if it is empty.
    ASSERT_TRUE(content.scenes.LastError());
    EXPECT_NE(content.scenes.LastError()->find("there is no Scenes/Nowhere.json"), std::string::npos);
    EXPECT_TRUE(capture.Contains("Scenes/Nowhere.json", Kiln::LogLevel::Error));
    // The old scene is gone although the new one could not be loaded: a failed load does not bring
    // Menu back.
    EXPECT_TRUE(content.world.Roots().empty());
    EXPECT_EQ(content.scenes.ActiveScene(), "");

    // Taken as a plain path this would lead back to the Menu scene, which exists, so it is the
    // form of the name that gets it turned down.
    content.scenes.LoadScene("../Scenes/Menu");
    EXPECT_FALSE(content.scenes.ApplyPendingLoad());
    EXPECT_NE(content.scenes.LastError()->find("refused"), std::string::npos);
}

} // namespace
