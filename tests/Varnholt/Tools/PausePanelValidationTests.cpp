// The validator on the pause panel: each piece it needs, missing from a copy of the fixture, is reported
// at its file, object and field.
#include "Varnholt/Tools/FixtureContent.hpp"
#include "Varnholt/Tools/Validator.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace Varnholt::Tools {
namespace {

using VarnholtToolsTests::FixtureCopy;
using Json = nlohmann::json;

// The object at a path of names below the scene's roots ("Canvas/Pause/Pause Panel").
Json& At(Json& scene, const std::string& path) {
    // Each turn of the loop takes one name. For "Canvas/Pause" the first slash is at 6, giving
    // "Canvas"; the next start is 7 and the end is 12, giving "Pause"; start then becomes 13, past
    // the size of 12, and the loop ends.
    Json* list = &scene["objects"];
    Json* found = nullptr;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        found = nullptr;
        for (Json& object : *list) {
            if (object.value("name", "") == name) {
                found = &object;
            }
        }
        // A wrong path throws, so an edit cannot quietly miss its object and leave the scene
        // unbroken.
        if (!found) {
            throw std::runtime_error("no " + name);
        }
        // Children are looked up only while names remain, because at() throws on an object that
        // has none.
        if (end < path.size()) {
            list = &found->at("children");
        }
        start = end + 1;
    }
    return *found;
}

// The component is picked by its position, the second on the object, so reordering the fixture's
// components breaks the edits that use this.
Json& PausePanelFields(Json& scene) {
    return At(scene, "Canvas/Pause")["components"][1]["fields"];
}

// The name becomes part of the gtest name, so it may hold only letters and digits. The expected
// text is a piece of the validator's output, not all of it.
struct PauseBreakage {
    const char* name;
    std::function<void(Json&)> edit;
    std::string expected;
};

class ValidatorOnThePausePanel : public testing::TestWithParam<PauseBreakage> {};

TEST_P(ValidatorOnThePausePanel, FindsTheMissingPiece) {
    FixtureCopy copy;
    copy.Edit("Scenes/Game", GetParam().edit);
    Validator validator(copy.Folder());
    std::string text;
    // All problems are joined and searched, so further problems caused by the same edit do no
    // harm.
    for (const ContentProblem& problem : validator.Run()) {
        text += problem.Text() + "\n";
    }
    EXPECT_NE(text.find(GetParam().expected), std::string::npos) << text;
}

// A missing field is reported at the object with the PausePanel component. A missing music or
// resume button is reported at the panel that should hold it, but the pause button sits outside
// the panel and is reported at "Canvas/Pause".
const PauseBreakage Breakages[] = {
    {"NoPausePanel",
     [](Json& j) {
         // The pause object is the last child of the canvas; one added behind it in the fixture
         // would be erased instead.
         Json& children = At(j, "Canvas")["children"];
         children.erase(children.size() - 1);
         At(j, "Canvas/Game Panel")["children"].erase(2); // its pause button, whose target went with it
     },
     "Scenes/Game.json: the scene has no PausePanel"},
    {"NoPanel", [](Json& j) { PausePanelFields(j).erase("panel"); },
     "Scenes/Game.json: object \"Canvas/Pause\", field \"PausePanel.panel\": no panel"},
    {"NoSoundLabel", [](Json& j) { PausePanelFields(j).erase("soundLabel"); },
     "object \"Canvas/Pause\", field \"PausePanel.soundLabel\": no label"},
    {"NoMusicLabel", [](Json& j) { PausePanelFields(j).erase("musicLabel"); },
     "object \"Canvas/Pause\", field \"PausePanel.musicLabel\": no label"},
    {"NoMusicButton", [](Json& j) { At(j, "Canvas/Pause/Pause Panel/Music")["components"].erase(3); },
     "object \"Canvas/Pause/Pause Panel\": the pause panel needs a button with the action "
     "\"OnMusicButtonClick\""},
    {"NoVibrationLabel", [](Json& j) { PausePanelFields(j).erase("vibrationLabel"); },
     "object \"Canvas/Pause\", field \"PausePanel.vibrationLabel\": no label"},
    {"NoPauseButton", [](Json& j) { At(j, "Canvas/Game Panel/Pause Button")["components"].erase(2); },
     "object \"Canvas/Pause\": no button has the action \"OnPauseButtonClick\" on this object"},
    {"ResumeBoundElsewhere",
     [](Json& j) {
         // The button keeps its action and only its target changes, so this shows that the
         // action's name alone is not enough.
         At(j, "Canvas/Pause/Pause Panel/Resume")["components"][2]["fields"]["onClick"][0]["target"]["ref"] =
             "managers";
     },
     "object \"Canvas/Pause/Pause Panel\": the pause panel needs a button with the action "
     "\"OnResumeButtonClick\""},
};

INSTANTIATE_TEST_SUITE_P(Validator, ValidatorOnThePausePanel, testing::ValuesIn(Breakages),
                         [](const auto& c) { return std::string(c.param.name); });

} // namespace
} // namespace Varnholt::Tools
