/*
 * Checks event bindings from the JSON text that declares them to the calls they make. Each scene
 * test writes content files, loads a scene from them, invokes an event on a TaskCollider and
 * compares the shared journal with the expected lines. Signal components are the bindings' targets
 * and append to that journal, so its order is the order of the calls. The fixture clears the
 * journal and registers Signal before a test body runs, since the scenes name that type. The last
 * test needs no engine and works on a bare DesignerEvent.
 */
#include "Quillbeam/Gameplay/World/TaskCollider.hpp"
#include "Quillbeam/Interfaces/IEventReceiver.hpp"
#include "Quillbeam/Models/DesignerEvent.hpp"
#include "Quillbeam/Support/PiecesEngine.hpp"
#include "physics/BoxCollider.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Quillbeam::Gameplay::World::TaskCollider;
using Quillbeam::Models::DesignerEvent;

namespace {

// Lives at namespace scope because the engine creates the Signal components from content, so a
// test has no chance to hand them a place to write.
std::vector<std::string> journal;

// Offers "Open" and "Add"; writes "<object> <operation> <argument>" for each call.
class Signal : public Kiln::Component, public Quillbeam::Interfaces::IEventReceiver {
public:
    bool HasEventOperation(std::string_view operation) const override {
        return operation == "Open" || operation == "Add";
    }
    // The object's name is read at call time, so a rename after loading shows up in the journal.
    // The argument is cut to a whole number: 3 is written as "Add 3", and a binding that gives
    // none is expected as 0.
    void RunEventOperation(std::string_view operation, float argument) override {
        journal.push_back(Object().Name() + " " + std::string(operation) + " " +
                          std::to_string(int(argument)));
    }
};

class DesignerEventTest : public ::testing::Test {
protected:
    DesignerEventTest() {
        journal.clear();
        pieces.Engine().Registry().Register<Signal>();
    }

    // A scene whose "Volume" fires bindings written as `exitBindings`.
    void WriteVolumeScene(const std::string& exitBindings) {
        // The bindings are spliced in unescaped, so they must form a whole JSON array; a faulty
        // entry reaches the loader exactly as the test wrote it.
        pieces.Write("Scenes/Events.json", R"({"version": 1, "objects": [
            {"id": "door", "name": "Door", "components": [{"type": "Signal"}]},
            {"id": "lamp", "name": "Lamp", "components": [{"type": "Signal"}]},
            {"id": "volume", "name": "Volume", "components": [
                {"type": "BoxCollider"},
                {"type": "TaskCollider", "fields": {"onTriggerExit": )" +
                                               exitBindings + R"(}}]}]})");
    }
    // Call this only after the scene has loaded: both the object and its component are
    // dereferenced directly.
    TaskCollider& Volume() { return *pieces.World().FindByName("Volume")->GetComponent<TaskCollider>(); }

    PiecesTesting::PiecesEngine pieces;
};

} // namespace

TEST_F(DesignerEventTest, BindingsRunInOrderWithTheirArgumentsThenCodeListeners) {
    // Lamp is bound before Door, the reverse of their order in the scene, so the journal proves
    // that the list's order decides.
    WriteVolumeScene(R"([{"target": {"ref": "lamp"}, "operation": "Add", "argument": 3},
                         {"target": {"ref": "door"}, "operation": "Open"}])");
    pieces.Engine().Scenes().LoadSceneNow("Events");
    DesignerEvent& event = Volume().onTriggerExit;
    event.AddListener([] { journal.emplace_back("code"); });

    event.Invoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"Lamp Add 3", "Door Open 0", "code"}));
}

// The name becomes the suffix of the generated test's name, so it may hold only letters, digits
// and underscores. The message needs to be just a part of the error's text.
struct BadBinding {
    const char* name;
    const char* bindings;
    const char* message;
};

class DesignerEventErrors : public DesignerEventTest, public ::testing::WithParamInterface<BadBinding> {};

TEST_P(DesignerEventErrors, NameTheFileTheObjectAndTheField) {
    WriteVolumeScene(GetParam().bindings);
    try {
        pieces.Engine().Scenes().LoadSceneNow("Events");
        // FAIL returns from the test, so the object count below is checked only after a load that
        // threw.
        FAIL() << "the scene loaded";
    } catch (const Kiln::ContentError& error) {
        const std::string what = error.what();
        EXPECT_NE(what.find("Scenes/Events.json"), std::string::npos) << what;
        EXPECT_NE(what.find("Volume"), std::string::npos) << what;
        // In each case the first binding is sound and the second is broken, so index 1 shows that
        // the error points at the entry and not just at the list.
        EXPECT_NE(what.find("TaskCollider.onTriggerExit[1]"), std::string::npos) << what;
        EXPECT_NE(what.find(GetParam().message), std::string::npos) << what;
    }
    // Door and Lamp are valid and come before Volume in the file, yet a failed load must leave
    // none of them in the world.
    EXPECT_EQ(pieces.World().ObjectCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DesignerEventErrors,
    ::testing::Values(
        BadBinding{"unknownOperation",
                   R"([{"target": {"ref": "door"}, "operation": "Open"},
                       {"target": {"ref": "door"}, "operation": "Explode"}])",
                   "no component of \"Door\" offers the operation \"Explode\""},
        BadBinding{"noTarget", R"([{"target": {"ref": "door"}, "operation": "Open"}, {"operation": "Open"}])",
                   "a binding needs a target object"},
        BadBinding{"misspeltKey",
                   R"([{"target": {"ref": "door"}, "operation": "Open"},
                       {"target": {"ref": "door"}, "operaton": "Open"}])",
                   "unknown field"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(DesignerEventTest, ATemplatesCopiesCallTheirOwnObjects) {
    // The target is written as a path from the template's root id to its child, so each copy has
    // to resolve it to its own Door.
    pieces.Write("Templates/Gate.json", R"({"version": 1, "object": {"id": "root", "name": "Gate",
        "components": [{"type": "BoxCollider"},
                       {"type": "TaskCollider", "fields": {"onTriggerEnter": [
                           {"target": {"ref": "root/Door"}, "operation": "Open"}]}}],
        "children": [{"name": "Door", "components": [{"type": "Signal"}]}]}})");
    pieces.Write("Scenes/Gates.json", R"({"version": 1, "objects": [
        {"template": "Templates/Gate", "name": "Gate A"},
        {"template": "Templates/Gate", "name": "Gate B"}]})");
    pieces.Engine().Scenes().LoadSceneNow("Gates");
    Kiln::SceneObject* a = pieces.World().FindByName("Gate A");
    Kiln::SceneObject* b = pieces.World().FindByName("Gate B");
    ASSERT_TRUE(a && b);
    // Both children start out as "Door"; distinct names let the journal tell which copy was
    // called.
    a->Transform().Child(0)->Object().SetName("Door of A");
    b->Transform().Child(0)->Object().SetName("Door of B");

    b->GetComponent<TaskCollider>()->onTriggerEnter.Invoke();
    a->GetComponent<TaskCollider>()->onTriggerEnter.Invoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"Door of B Open 0", "Door of A Open 0"}));
}

TEST_F(DesignerEventTest, ABindingToADestroyedTargetIsSkipped) {
    WriteVolumeScene(R"([{"target": {"ref": "door"}, "operation": "Open"},
                         {"target": {"ref": "lamp"}, "operation": "Open"}])");
    pieces.Engine().Scenes().LoadSceneNow("Events");
    // A frame runs between the destruction and the call, so the binding meets a target that is
    // already gone. The Lamp binding after it must still run.
    pieces.World().Destroy(*pieces.World().FindByName("Door"));
    pieces.Engine().RunFrames(1);

    Volume().onTriggerExit.Invoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"Lamp Open 0"}));
}

TEST(DesignerEventListeners, CopiesCarryBindingsButNotListenersAndListenersCanLeaveWhileCalled) {
    DesignerEvent event;
    event.bindings.push_back({});
    int first = 0, second = 0;
    int handle = 0;
    // The lambda captures the handle by reference because its value is known only once AddListener
    // returns, which is before the first Invoke.
    handle = event.AddListener([&] {
        ++first;
        event.RemoveListener(handle);
    });
    event.AddListener([&] { ++second; });

    const DesignerEvent copy = event;
    EXPECT_EQ(copy.bindings.size(), 1u);
    EXPECT_EQ(copy.ListenerCount(), 0);

    // The first call reaches both listeners even though the first removes itself on the way; the
    // second call reaches only the other. That gives counts of 1 and 2, with one listener left.
    event.Invoke(); // a binding without a target does nothing
    event.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(event.ListenerCount(), 1);
}
