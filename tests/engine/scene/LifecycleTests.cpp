/*
 * Checks when the world calls a component's hooks: at creation, on activation, during a frame, and
 * at destruction, including copies, templates, batches and hooks that throw. Most tests build a
 * few objects with a recording component, drive the world by hand and compare the journal of
 * "name:hook" entries. Creation hooks run during the building calls unless the object is inactive,
 * a template or part of an open batch, so tests clear the journal before the part they want to
 * see. Destruction takes effect only at the flush.
 */
#include "core/Log.hpp"
#include "scene/World.hpp"

#include <algorithm>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kiln::Component;
using Kiln::SceneObject;
using Kiln::World;

// Components are created by type without constructor arguments, so they reach the current test's
// log through this pointer. The fixture sets it before each test.
std::vector<std::string>* journal = nullptr;

class Recorder : public Component {
public:
    std::string label;
    // Listing the label here lets a copied component keep it, which the copy test further down
    // relies on.
    static auto Fields() { return Kiln::FieldList(Kiln::Field("label", &Recorder::label)); }

    void OnCreate() override { Note("create"); }
    void OnFirstFrame() override { Note("first"); }
    void OnFrame() override { Note("frame"); }
    void OnAfterFrame() override { Note("after"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const char* hook) {
        // Without a label the entry carries the object's name, so "a" gives "a:create".
        journal->push_back((label.empty() ? Object().Name() : label) + ":" + hook);
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { journal = &log; }
    void TearDown() override { journal = nullptr; }
    // One frame driven by hand. First-frame steps come before the frame step because a component
    // must have had the one before it gets the other, and the flush comes last so that objects
    // destroyed during the frame go at its end.
    void Frame() {
        world.RunFirstFrameSteps();
        world.RunFrame();
        world.RunAfterFrame();
        world.FlushDestroyed();
    }
    SceneObject& Make(const std::string& name, Kiln::Transform* parent = nullptr) {
        SceneObject& o = world.CreateObject(name, parent);
        o.AddComponent<Recorder>();
        return o;
    }

    World world{1};
    std::vector<std::string> log;
};

TEST_F(LifecycleTest, CreationRunsAtOnceAndFirstFrameBeforeTheFirstUpdate) {
    Make("a");
    Make("b");
    EXPECT_EQ(log, (std::vector<std::string>{"a:create", "a:enable", "b:create", "b:enable"}));
    log.clear();
    Frame();
    // Each step runs over all objects before the next step begins, so "b:first" comes before
    // "a:frame".
    EXPECT_EQ(log,
              (std::vector<std::string>{"a:first", "b:first", "a:frame", "b:frame", "a:after", "b:after"}));
}

TEST_F(LifecycleTest, CopyRunsEveryCreationStepInHierarchyOrderBeforeAnyFirstFrameStep) {
    SceneObject& original = world.CreateTemplate("root");
    original.AddComponent<Recorder>();
    // Children created under a template belong to it and stay as silent as their parent.
    SceneObject& child = world.CreateObject("child", &original.Transform());
    child.AddComponent<Recorder>();
    world.CreateObject("grandchild", &child.Transform()).AddComponent<Recorder>();
    EXPECT_TRUE(log.empty()) << "templates never run hooks";

    world.Copy(original);
    // Each object finishes both creation steps before its child starts, parent first.
    EXPECT_EQ(log, (std::vector<std::string>{"root:create", "root:enable", "child:create", "child:enable",
                                             "grandchild:create", "grandchild:enable"}));
    log.clear();
    world.RunFirstFrameSteps();
    EXPECT_EQ(log, (std::vector<std::string>{"root:first", "child:first", "grandchild:first"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringAFrameGetsItsFirstFrameStepNextFrame) {
    struct Spawner : Component {
        void OnFrame() override {
            // The flag keeps the spawner to one object; without it the second frame would add more
            // entries to the log.
            if (!spawned) {
                spawned = true;
                World().CreateObject("late").AddComponent<Recorder>();
            }
        }
        bool spawned = false;
    };
    world.CreateObject("spawner").AddComponent<Spawner>();
    Frame();
    // The new object's creation hooks run inside the spawner's own OnFrame, but it gets neither a
    // frame nor an after-frame step in that frame, since its first-frame step has not run yet.
    EXPECT_EQ(log, (std::vector<std::string>{"late:create", "late:enable"}));
    log.clear();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"late:first", "late:frame", "late:after"}));
}

TEST_F(LifecycleTest, InactiveObjectCreatesOnFirstActivation) {
    SceneObject& parent = world.CreateObject("parent");
    parent.SetActive(false);
    Make("child", &parent.Transform());
    EXPECT_TRUE(log.empty());
    parent.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"child:create", "child:enable"}));
    log.clear();
    parent.SetActive(false);
    parent.SetActive(true);
    // OnCreate runs once in a component's life. Switching the parent off and on again brings only
    // the disable and enable hooks.
    EXPECT_EQ(log, (std::vector<std::string>{"child:disable", "child:enable"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredAndReferencesReadAsNone) {
    SceneObject& a = Make("a");
    SceneObject& child = Make("child", &a.Transform());
    Kiln::ObjectRef ref(&a);
    Kiln::Ref<Recorder> childRecorder(child.GetComponent<Recorder>());
    world.RunFirstFrameSteps();
    log.clear();

    world.Destroy(a);
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    world.FlushDestroyed();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRecorder);
    EXPECT_EQ(world.ObjectCount(), 0u);
    // Children go before their parent, and each component is disabled before it is destroyed, so a
    // parent's OnDestroy runs after those of its children.
    EXPECT_EQ(log, (std::vector<std::string>{"child:disable", "child:destroy", "a:disable", "a:destroy"}));

    SceneObject& reused = Make("reused"); // may take the freed slot: old references must stay none
    EXPECT_FALSE(ref);
    EXPECT_EQ(Kiln::ObjectRef(&reused).Get(), &reused);
}

TEST_F(LifecycleTest, DestroyingFromInsideAHookIsSafe) {
    struct SelfDestroyer : Component {
        void OnFrame() override {
            World().Destroy(Object());
            World().Destroy(Object()); // twice is harmless
        }
    };
    // Several objects queue themselves while the world is going through its components, which
    // would show up a loop that loses its place.
    for (int i = 0; i < 5; ++i) {
        world.CreateObject("doomed").AddComponent<SelfDestroyer>();
    }
    Frame();
    EXPECT_EQ(world.ObjectCount(), 0u);
    // Another frame runs over the now empty world, to catch anything that still points at the
    // removed objects.
    Frame();
}

TEST_F(LifecycleTest, CopyRemapsReferencesInsideTheHierarchyOnly) {
    // Holds one reference to a part of its own hierarchy, one to an object elsewhere, and one to a
    // component instead of an object. The listed fields are what the copy is expected to carry
    // over.
    struct Linker : Component {
        Kiln::ObjectRef inside, outside;
        Kiln::Ref<Recorder> recorder;
        static auto Fields() {
            return Kiln::FieldList(Kiln::Field("inside", &Linker::inside),
                                   Kiln::Field("outside", &Linker::outside),
                                   Kiln::Field("recorder", &Linker::recorder));
        }
    };
    SceneObject& external = world.CreateObject("external");
    SceneObject& original = world.CreateTemplate("original");
    SceneObject& part = world.CreateObject("part", &original.Transform());
    auto& recorder = part.AddComponent<Recorder>();
    recorder.label = "copied label";
    auto& linker = original.AddComponent<Linker>();
    linker.inside = &part;
    linker.outside = &external;
    linker.recorder = &recorder;

    SceneObject& copy = world.Copy(original);
    auto* copied = copy.GetComponent<Linker>();
    ASSERT_NE(copied, nullptr);
    // The original part is the only child, so child 0 of the copy is its counterpart.
    SceneObject* copiedPart = &copy.Transform().Child(0)->Object();
    EXPECT_EQ(copied->inside.Get(), copiedPart);
    // The external object was not copied, so there is no counterpart and the reference keeps its
    // target.
    EXPECT_EQ(copied->outside.Get(), &external);
    EXPECT_EQ(copied->recorder.Get(), copiedPart->GetComponent<Recorder>());
    EXPECT_EQ(copied->recorder->label, "copied label");
}

TEST_F(LifecycleTest, AnExceptionInAHookIsLoggedWithObjectComponentAndHookAndTheLoopGoesOn) {
    struct Thrower : Component {
        void OnFrame() override { throw std::out_of_range("value: 7"); }
    };
    // The throwing object is created first, so its exception comes before the good object's turn
    // and would end the loop if it escaped.
    world.CreateObject("bad").AddComponent<Thrower>();
    Make("good");
    Kiln::LogCapture capture;
    Frame();
    // The text is the object's name, the component type, the hook and then the exception's own
    // message.
    EXPECT_TRUE(capture.Contains("bad in Thrower.OnFrame: value: 7", Kiln::LogLevel::Error));
    EXPECT_NE(std::find(log.begin(), log.end(), "good:frame"), log.end());
}

TEST_F(LifecycleTest, FindsActiveObjectsByTagOnly) {
    SceneObject& a = world.CreateObject("a");
    a.SetTag("Finish");
    SceneObject& b = world.CreateObject("b");
    b.SetTag("Finish");
    // The template carries the same tag but must never be found, so the count below is 1 and not
    // 2.
    world.CreateTemplate("t").SetTag("Finish");
    EXPECT_EQ(world.FindWithTag("Finish"), &a);
    a.SetActive(false);
    EXPECT_EQ(world.FindWithTag("Finish"), &b);
    EXPECT_EQ(world.FindAllWithTag("Finish").size(), 1u);
    EXPECT_EQ(world.FindWithTag("Player"), nullptr);
}

} // namespace

namespace {

TEST_F(LifecycleTest, ABatchRunsEveryCreationStepOnlyWhenWhole) {
    world.BeginBatch();
    SceneObject& first = Make("first");
    Make("firstChild", &first.Transform());
    SceneObject& hidden = Make("hidden");
    // Switched off before the batch ends, this object is inactive when the creation steps run and
    // so has no entries at all.
    hidden.SetActive(false);
    Make("second");
    EXPECT_TRUE(log.empty());
    world.EndBatch();
    // The held-back steps follow the hierarchy: the child comes right after its parent, although
    // creation and enabling still alternate per object.
    EXPECT_EQ(log, (std::vector<std::string>{"first:create", "first:enable", "firstChild:create",
                                             "firstChild:enable", "second:create", "second:enable"}));
    log.clear();
    world.RunFirstFrameSteps();
    EXPECT_EQ(log, (std::vector<std::string>{"first:first", "firstChild:first", "second:first"}));
}

} // namespace

namespace {

TEST_F(LifecycleTest, ObjectsActivatedDuringABatchSeeEachOtherActiveInTheirCreationSteps) {
    struct Looker : Component {
        void OnCreate() override { sawOther = World().FindByName("second") != nullptr; }
        bool sawOther = false;
    };
    SceneObject& first = world.CreateObject("first");
    first.SetActive(false);
    auto& looker = first.AddComponent<Looker>();
    SceneObject& second = world.CreateObject("second");
    second.SetActive(false);
    // Without the batch, activating the first object would run its OnCreate at once, while the
    // second was still inactive. The batch holds the hooks back until both are active.
    world.BeginBatch();
    first.SetActive(true);
    second.SetActive(true);
    world.EndBatch();
    EXPECT_TRUE(looker.sawOther);
}

TEST_F(LifecycleTest, ACopyPlacedInsideATemplateBecomesTemplateAndRunsNoHooks) {
    SceneObject& part = world.CreateTemplate("part");
    part.AddComponent<Recorder>();
    SceneObject& holder = world.CreateTemplate("holder");
    SceneObject& copy = world.Copy(part, &holder.Transform());
    EXPECT_TRUE(copy.IsTemplate());
    EXPECT_TRUE(log.empty());
    std::vector<Recorder*> found;
    // The component did arrive with the copy, so the empty log means silent hooks and not a
    // missing component.
    holder.GetComponentsInChildren<Recorder>(found);
    EXPECT_EQ(found.size(), 1u);
}

TEST_F(LifecycleTest, AComponentQueuedTwiceOverWithItsObjectIsDestroyedOnce) {
    SceneObject& a = Make("a");
    world.RunFirstFrameSteps();
    log.clear();
    // The component is queued by itself and then again through its object. The flush must run its
    // hooks once, and the later Clear must not run them again.
    world.Destroy(*a.GetComponent<Recorder>());
    world.Destroy(a);
    world.FlushDestroyed();
    world.Clear();
    EXPECT_EQ(log, (std::vector<std::string>{"a:disable", "a:destroy"}));
}

} // namespace
