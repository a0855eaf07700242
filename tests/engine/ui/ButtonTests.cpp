/*
 * Drives buttons through queued pointer and touch events and checks which presses become clicks,
 * which are kept from the game, and what a click runs. The fixture lays out three buttons, one of
 * them covered by an image, and Frame passes events through the input and then the UI as in a real
 * frame. Listeners note the button's name in a shared list, so the tests can compare both the
 * number and the order of clicks.
 */
#include "UiScene.hpp"

#include "core/Log.hpp"
#include "input/Input.hpp"
#include "ui/Button.hpp"
#include "ui/ButtonActionReceiver.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Kiln::InputEvent;
using Kiln::InputEventKind;
using Kiln::Vec2;
using Kind = InputEventKind;

// Screen points that match the anchored positions given in the fixture, measured from the centre
// (540, 960). For example, "other" is placed at y 440, so it is pressed at 960 + 440 = 1400, and
// "shielded" at -560, so at 400.
constexpr Vec2 OnOk{540, 960};       // the "ok" button, 200 x 100 at the centre
constexpr Vec2 OnOther{540, 1400};   // the "other" button
constexpr Vec2 OnShielded{540, 400}; // a button under an image that catches raycasts
constexpr Vec2 Away{100, 100};

class ButtonPress : public testing::Test {
protected:
    ButtonPress() {
        ok = AddButton("ok", {0, 0});
        other = AddButton("other", {0, 440});
        shielded = AddButton("shielded", {0, -560});
        // Added after the shielded button, so it is drawn above it, and at 300 x 300 it covers the
        // whole 200 x 100 button.
        scene.Add("shield", {.anchoredPosition = {0, -560}, .sizeDelta = {300, 300}})
            .Object()
            .AddComponent<Kiln::Image>();
        // The filter lets the UI claim a press while the input applies its events. Frame runs the
        // UI's own update only after that, which would be too late to hide the press from the
        // game.
        scene.ui.InstallPressFilter(input);
    }

    Kiln::Button* AddButton(const std::string& name, Vec2 position) {
        Kiln::SceneObject& object =
            scene.Add(name, {.anchoredPosition = position, .sizeDelta = {200, 100}}).Object();
        object.AddComponent<Kiln::Image>();
        auto& button = object.AddComponent<Kiln::Button>();
        // The name is copied into the listener, which outlives this call.
        button.AddClickListener([this, name] { clicks.push_back(name); });
        return &button;
    }

    // One frame: the events arrive, the input applies them, then the UI runs.
    void Frame(const std::vector<InputEvent>& events) {
        for (const InputEvent& event : events) {
            input.Queue(event);
        }
        input.BeginFrame();
        scene.ui.Update(input);
        // Objects destroyed before or during the frame go only here, after the UI has run.
        scene.world.FlushDestroyed();
    }

    KilnTests::UiScene scene;
    Kiln::Input input;
    Kiln::Button* ok = nullptr;
    Kiln::Button* other = nullptr;
    Kiln::Button* shielded = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(ButtonPress, ClicksOnlyWhenThePressGoesDownAndComesUpOverTheSameButton) {
    struct Case {
        const char* name;
        std::vector<std::vector<InputEvent>> frames;
        std::vector<std::string> clicks;
    };
    // The outer list holds frames, and each frame holds the events that arrive together. Only
    // where the press starts and ends matters, so sliding off and back still clicks. With two
    // fingers each press is followed by its own id, and the clicks come in order of release:
    // "other" is let go first and so is noted first.
    const Case cases[] = {
        {"click", {{{Kind::PointerDown, 0, OnOk}}, {{Kind::PointerUp, 0, OnOk}}}, {"ok"}},
        {"tap within one frame", {{{Kind::PointerDown, 0, OnOk}, {Kind::PointerUp, 0, OnOk}}}, {"ok"}},
        {"finger",
         {{{Kind::TouchDown, 3, OnOk}},
          {{Kind::TouchMove, 3, OnOk + Vec2{5, 0}}},
          {{Kind::TouchUp, 3, OnOk}}},
         {"ok"}},
        {"off and back on",
         {{{Kind::PointerDown, 0, OnOk}}, {{Kind::PointerMove, 0, Away}}, {{Kind::PointerUp, 0, OnOk}}},
         {"ok"}},
        {"released away",
         {{{Kind::PointerDown, 0, OnOk}}, {{Kind::PointerMove, 0, Away}}, {{Kind::PointerUp, 0, Away}}},
         {}},
        {"pressed away",
         {{{Kind::PointerDown, 0, Away}}, {{Kind::PointerMove, 0, OnOk}}, {{Kind::PointerUp, 0, OnOk}}},
         {}},
        {"released on another", {{{Kind::PointerDown, 0, OnOk}}, {{Kind::PointerUp, 0, OnOther}}}, {}},
        {"cancelled", {{{Kind::TouchDown, 1, OnOk}}, {{Kind::TouchCancel, 1, OnOk}}}, {}},
        {"shielded", {{{Kind::PointerDown, 0, OnShielded}}, {{Kind::PointerUp, 0, OnShielded}}}, {}},
        {"two fingers",
         {{{Kind::TouchDown, 1, OnOk}, {Kind::TouchDown, 2, OnOther}},
          {{Kind::TouchUp, 2, OnOther}},
          {{Kind::TouchUp, 1, OnOk}}},
         {"other", "ok"}},
    };
    for (const Case& c : cases) {
        clicks.clear();
        for (const auto& frame : c.frames) {
            Frame(frame);
        }
        // One more frame without events, so that a late or repeated click would still show up in
        // the list.
        Frame({});
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
}

TEST_F(ButtonPress, APressOnAButtonIsTheUisAndAnyOtherIsTheGames) {
    Frame({{Kind::PointerDown, 0, OnOk}});
    // The release of a claimed press is withheld from the game as well, so the game never sees an
    // up without its down.
    EXPECT_FALSE(input.GetPointerDown());
    Frame({{Kind::PointerUp, 0, OnOk}});
    EXPECT_FALSE(input.GetPointerUp());

    Frame({{Kind::PointerDown, 0, OnShielded}}); // the image on top is not a button
    EXPECT_TRUE(input.GetPointerDown());
    Frame({{Kind::PointerUp, 0, OnShielded}});

    // A button that is not interactable claims nothing: the press goes to the game and no click
    // follows, which leaves the single "ok" from the first press.
    ok->SetInteractable(false);
    Frame({{Kind::PointerDown, 0, OnOk}});
    EXPECT_TRUE(input.GetPointerDown());
    Frame({{Kind::PointerUp, 0, OnOk}});
    EXPECT_EQ(clicks, (std::vector<std::string>{"ok"}));
}

TEST_F(ButtonPress, AButtonGoneBeforeTheReleaseIsNotClicked) {
    Frame({{Kind::PointerDown, 0, OnOk}});
    scene.world.Destroy(ok->Object());
    // An empty frame carries out the destruction, so the button is gone while the pointer is still
    // held down.
    Frame({});
    Frame({{Kind::PointerUp, 0, OnOk}});
    EXPECT_TRUE(clicks.empty());

    Frame({{Kind::PointerDown, 0, OnOther}});
    // Here the button still exists but is inactive at the release, with no frame in between to
    // notice the change.
    other->Object().SetActive(false);
    Frame({{Kind::PointerUp, 0, OnOther}});
    EXPECT_TRUE(clicks.empty());
}

// A component, so that it can sit on a scene object, and also a receiver of button actions. The
// action is stored as a string because the view need not outlive the call.
class Manager : public Kiln::Component, public Kiln::ButtonActionReceiver {
public:
    void OnButtonAction(std::string_view action) override { actions.emplace_back(action); }
    std::vector<std::string> actions;
};

TEST_F(ButtonPress, AClickRunsContentActionsThenListenersAndSurvivesAFailingOne) {
    Kiln::SceneObject& managerObject = scene.world.CreateObject("manager");
    Manager& manager = managerObject.AddComponent<Manager>();
    ok->AddAction({&managerObject, "Retry"});
    // An action without a target must be passed over without keeping the listeners from running.
    ok->AddAction({nullptr, "Nobody"});
    // Sits between the fixture's "ok" listener and the "after" one, so finding both names shows
    // that the exception stopped neither.
    ok->AddClickListener([] { throw std::runtime_error("listener failed"); });
    ok->AddClickListener([this] { clicks.emplace_back("after"); });

    Kiln::LogCapture log;
    Frame({{Kind::PointerDown, 0, OnOk}, {Kind::PointerUp, 0, OnOk}});
    EXPECT_EQ(manager.actions, (std::vector<std::string>{"Retry"}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"ok", "after"}));
    EXPECT_TRUE(log.Contains("listener failed", Kiln::LogLevel::Error));
}

TEST_F(ButtonPress, CopiesKeepTheirActionsButNotTheListeners) {
    Kiln::SceneObject& prefab = scene.world.CreateTemplate("dialog");
    // The order of creation matters: the receiver becomes child 0 and the button child 1, which is
    // how their copies are found below.
    Kiln::SceneObject& receiver = scene.world.CreateObject("receiver", &prefab.Transform());
    receiver.AddComponent<Manager>();
    auto& button = scene.world.CreateObject("button", &prefab.Transform()).AddComponent<Kiln::Button>();
    button.AddAction({&receiver, "Close"});
    button.AddClickListener([this] { clicks.emplace_back("template"); });

    Kiln::SceneObject& copy = scene.world.Copy(prefab);
    auto* copiedButton = copy.Transform().Child(1)->Object().GetComponent<Kiln::Button>();
    Manager* copiedReceiver = copy.Transform().Child(0)->Object().GetComponent<Manager>();
    // Clicked directly, so neither layout nor input takes part. The action must reach the receiver
    // inside the copy, and the listener added to the template's button must not run.
    copiedButton->Click();
    EXPECT_EQ(copiedReceiver->actions, (std::vector<std::string>{"Close"})); // pointed at the copy
    EXPECT_TRUE(receiver.GetComponent<Manager>()->actions.empty());
    EXPECT_TRUE(clicks.empty());
}

} // namespace
