/*
 * Loads a fixture level into a headless game, has TriggerNames label it, and compares the label
 * texts with the names of the active trigger boxes. Collect fills both lists in one walk of the
 * scene tree. The lists are compared sorted, so order does not matter but the number of equal
 * names does.
 */
#include "Varnholt/Play/GameEngine.hpp"
#include "Varnholt/Tools/FixtureContent.hpp"
#include "Varnholt/Tools/TriggerNames.hpp"

#include "core/Log.hpp"
#include "physics/Collider.hpp"
#include "ui/TextLabel.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace Varnholt::Tools {
namespace {

void Collect(Kiln::SceneObject& object, std::vector<Kiln::SceneObject*>& triggers,
             std::vector<std::string>& names) {
    // Stopping here also leaves out the children of an inactive object or a template.
    if (!object.ActiveInHierarchy() || object.IsTemplate()) {
        return;
    }
    if (const auto* collider = object.GetComponent<Kiln::Collider>(); collider && collider->isTrigger) {
        triggers.push_back(&object);
    }
    if (object.Name() == "Trigger Name") {
        names.push_back(object.GetComponent<Kiln::TextLabel>()->Text());
    }
    for (Kiln::Transform* child : object.Transform().Children()) {
        Collect(child->Object(), triggers, names);
    }
}

// The fixture's first level at its start: one name per trigger box, its object's; again and again the
// same texts (none added twice); a trigger that goes inactive loses its name at the next update.
TEST(TriggerNames, EachTriggerBoxCarriesItsObjectsNameWhileItIsThere) {
    Kiln::Log::SetQuiet(true);
    Play::GameEngineSetup setup;
    setup.content = VarnholtToolsTests::FixtureContentFolder();
    Play::GameEngine game(std::move(setup));
    game.LoadGame();
    Kiln::World& world = game.Engine().World();
    game.Engine().Frame(Kiln::Engine::HeadlessFrameTime);
    TriggerNames names;
    const auto gather = [&](std::vector<Kiln::SceneObject*>& triggers, std::vector<std::string>& texts) {
        triggers.clear();
        texts.clear();
        for (Kiln::SceneObject* root : world.Roots()) {
            Collect(*root, triggers, texts);
        }
        // Only the texts are sorted; the triggers keep the order of the walk, so front() is the
        // first one met.
        std::sort(texts.begin(), texts.end());
    };
    std::vector<Kiln::SceneObject*> triggers;
    std::vector<std::string> texts;
    names.Update(world);
    names.Update(world);
    gather(triggers, texts);
    ASSERT_GE(triggers.size(), 2u);
    std::vector<std::string> expected;
    expected.reserve(triggers.size());
    for (const Kiln::SceneObject* trigger : triggers) {
        expected.push_back(trigger->Name());
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(texts, expected);

    // Copied now, since the lists are cleared and filled again before the name is needed.
    const std::string gone = triggers.front()->Name();
    triggers.front()->SetActive(false);
    names.Update(world);
    // Carries out pending destruction, so that labels the update has dropped are out of the tree
    // before it is walked again.
    world.FlushDestroyed();
    gather(triggers, texts);
    // Takes out one entry only, so another trigger of the same name would still be expected to
    // carry its label.
    expected.erase(std::find(expected.begin(), expected.end(), gone));
    EXPECT_EQ(texts, expected);
}

} // namespace
} // namespace Varnholt::Tools
