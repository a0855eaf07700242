// The pause panel over a running engine: the pause button pauses, the panel follows every pause (a
// host's too), the toggles store their choice at once and announce it, and the choice outlives the
// scene. Presses go through the input and the UI raycast, as a player's finger does.
#include "Varnholt/Art/GameSprites.hpp"
#include "Varnholt/UI/PausePanel.hpp"

#include "Varnholt/Audio/GameSounds.hpp"
#include "Varnholt/Events/GameEvents.hpp"
#include "Varnholt/Haptics/GameHaptics.hpp"
#include "Varnholt/Manager/UIManager.hpp"
#include "Varnholt/Registration/RegisterGameComponents.hpp"

#include "Varnholt/Registration/GameIdentity.hpp"
#include "audio/HeadlessAudioDevice.hpp"
#include "runtime/Engine.hpp"
#include "storage/MemoryStore.hpp"
#include "ui/Button.hpp"
#include "ui/Canvas.hpp"
#include "ui/Image.hpp"
#include "ui/RectTransform.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

using Varnholt::Events::Settings;
using Varnholt::UI::PausePanel;

// What the panel announced, in order: "tap" and "settings sound=1 vibration=0 music=1".
struct Heard : Varnholt::Events::GameEventListener {
    std::vector<std::string> events;
    void OnButtonTap() override { events.emplace_back("tap"); }
    void OnSettingsChanged(const Settings& s) override {
        events.push_back("settings sound=" + std::to_string(s.sound) +
                         " vibration=" + std::to_string(s.vibration) + " music=" + std::to_string(s.music));
    }
};

// Presses and releases at the centre of the object's screen rectangle, with a frame after each
// event because the input only queues them. The press goes to whatever lies on top at that point,
// not necessarily to the object given; the backdrop test relies on that. The object needs a
// RectTransform.
void Tap(Kiln::Engine& engine, const Kiln::SceneObject& object) {
    const Kiln::Vec2 at = object.GetComponent<Kiln::RectTransform>()->ScreenRect().Center();
    engine.Input().Queue({Kiln::InputEventKind::PointerDown, 0, at});
    engine.RunFrames(1);
    engine.Input().Queue({Kiln::InputEventKind::PointerUp, 0, at});
    engine.RunFrames(1);
}

// A game panel with a pause button and the pause panel with its three buttons, built in code.
class PauseScene : public ::testing::Test {
protected:
    // The saved pairs are in the store before the engine exists, as if an earlier run had left
    // them there.
    explicit PauseScene(const std::vector<std::pair<std::string, int>>& saved = {})
        : engine(EngineFor(saved)) {
        hub.Subscribe(heard);
        Kiln::World& world = engine.World();
        world.BeginBatch();
        Kiln::SceneObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Kiln::Canvas>();
        Kiln::SceneObject& game =
            Rect(world.CreateObject("Game Panel", &canvas.Transform()), {0, 0}, {1080, 1920});
        // The pause component goes on this object, while the thing it shows and hides is the child
        // panel. So it sits on an active object while the panel is hidden, and can still answer
        // the pause button and a pause from the host.
        Kiln::SceneObject& menu = Rect(world.CreateObject("Pause", &canvas.Transform()), {0, 0},
                                       {1080, 1920}); // drawn above the game
        // The target has no PausePanel yet. The action holds the object and the name of an action,
        // so the component can be added after the buttons.
        pauseButton = &AddButton(game, "Pause Button", {-440, 800}, menu, PausePanel::PauseAction);
        panel = &Rect(world.CreateObject("Pause Panel", &menu.Transform()), {0, 0}, {1080, 1920});
        panel->AddComponent<Kiln::Image>(); // the backdrop shields what lies below
        sound = &AddButton(*panel, "Sound", {0, 300}, menu, PausePanel::SoundAction);
        vibration = &AddButton(*panel, "Vibration", {0, 0}, menu, PausePanel::VibrationAction);
        music = &AddButton(*panel, "Music", {0, -150}, menu, PausePanel::MusicAction);
        resume = &AddButton(*panel, "Resume", {0, -300}, menu, PausePanel::ResumeAction);
        pause = &menu.AddComponent<PausePanel>();
        pause->panel = Kiln::ObjectRef(panel);
        pause->soundLabel = Kiln::Ref<Kiln::TextLabel>(sound->GetComponent<Kiln::TextLabel>());
        pause->vibrationLabel = Kiln::Ref<Kiln::TextLabel>(vibration->GetComponent<Kiln::TextLabel>());
        pause->musicLabel = Kiln::Ref<Kiln::TextLabel>(music->GetComponent<Kiln::TextLabel>());
        world.EndBatch();
        // One frame runs before the test body. Nothing in this fixture hides the panel, so a test
        // that finds it hidden at the start shows that the component did it.
        engine.RunFrames(1);
    }

    static Kiln::EngineSetup EngineFor(const std::vector<std::pair<std::string, int>>& saved) {
        Kiln::EngineSetup setup;
        setup.seed = 1;
        setup.identity = Varnholt::GameIdentity();
        setup.sprites = Varnholt::Art::GameSprites();
        setup.store = std::make_unique<Kiln::MemoryStore>();
        for (const auto& [key, value] : saved) {
            setup.store->SetInt(key, value);
        }
        return setup;
    }

    static Kiln::SceneObject& Rect(Kiln::SceneObject& object, Kiln::Vec2 at, Kiln::Vec2 size) {
        auto& rect = object.AddComponent<Kiln::RectTransform>();
        rect.SetAnchoredPosition(at);
        rect.SetSizeDelta(size);
        return object;
    }

    // Image, label and button sit on one object, which is why Label can read the text from the
    // button itself.
    Kiln::SceneObject& AddButton(Kiln::SceneObject& parent, const char* name, Kiln::Vec2 at,
                                 Kiln::SceneObject& target, std::string_view action) {
        Kiln::SceneObject& object =
            Rect(engine.World().CreateObject(name, &parent.Transform()), at, {200, 120});
        object.AddComponent<Kiln::Image>();
        object.AddComponent<Kiln::TextLabel>();
        object.AddComponent<Kiln::Button>().AddAction({Kiln::ObjectRef(&target), std::string(action)});
        return object;
    }

    std::string Label(const Kiln::SceneObject* button) const {
        return button->GetComponent<Kiln::TextLabel>()->Text();
    }
    bool Paused() { return engine.Pause().Paused(); }
    bool Shown() const { return panel->ActiveSelf(); }

    // Must stay above the hub, which is built from this engine's world: members are built in the
    // order of their declaration.
    Kiln::Engine engine;
    Varnholt::Events::GameEvents hub{engine.World()};
    Heard heard;
    Kiln::SceneObject* pauseButton = nullptr;
    Kiln::SceneObject* panel = nullptr;
    Kiln::SceneObject* sound = nullptr;
    Kiln::SceneObject* vibration = nullptr;
    Kiln::SceneObject* music = nullptr;
    Kiln::SceneObject* resume = nullptr;
    PausePanel* pause = nullptr;
};

TEST_F(PauseScene, ThePauseButtonPausesTheEngineAndShowsThePanelAndResumeUndoesBoth) {
    EXPECT_FALSE(Shown());
    Tap(engine, *pauseButton);
    EXPECT_TRUE(Paused());
    EXPECT_TRUE(Shown());
    // Read after the tap, so the pause has already taken hold. The thirty frames that follow must
    // add nothing to the time, hence the exact comparison of doubles.
    const double pausedAt = engine.World().Time().time;
    engine.RunFrames(30);
    EXPECT_EQ(engine.World().Time().time, pausedAt);

    Tap(engine, *resume);
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(Shown());
    EXPECT_EQ(heard.events, (std::vector<std::string>{"tap", "tap"}));
}

TEST_F(PauseScene, ThePanelFollowsAPauseFromTheHostAndShowsTheStoredSettings) {
    engine.Store().SetInt("sound", 0); // changed behind the panel's back, as another page would
    // No frame runs between the pause and the checks, so the panel has to appear and refresh its
    // labels within this call. The sound label shows the 0 just stored, while vibration and music
    // have no entry in the store and read as on.
    engine.Pause().Pause();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Label(sound), "Sound: Off");
    EXPECT_EQ(Label(vibration), "Vibration: On");
    EXPECT_EQ(Label(music), "Music: On");
    engine.RunFrames(5);
    EXPECT_TRUE(Shown());
    engine.Pause().Resume();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(heard.events.empty());
}

// One toggle: its key, another key that must stay untouched, and the label and event expected
// after switching it off. The name becomes the suffix of the test's name.
struct ToggleCase {
    const char* name;
    const char* key;
    const char* other;
    const char* offLabel;
    const char* offEvent;
};

class PanelToggle : public PauseScene, public ::testing::WithParamInterface<ToggleCase> {
protected:
    // Saves progress keys but none of the three settings, so the toggles start from their default,
    // on, and the last check can see whether the progress was disturbed.
    PanelToggle() : PauseScene({{"level", 4}, {"attempt", 2}, {"coin", 37}}) {}
    Kiln::SceneObject* Button() const {
        // As a std::string the key is compared by its text; two plain char pointers would be
        // compared by address. A key other than sound or music gives the vibration button.
        const std::string key = GetParam().key;
        return key == "sound" ? sound : key == "music" ? music : vibration;
    }
};

TEST_P(PanelToggle, StoresTheChoiceAtOnceShowsItAndAnnouncesItThenTheTap) {
    const ToggleCase& c = GetParam();
    engine.Pause().Pause();
    Tap(engine, *Button());
    EXPECT_TRUE(Paused()); // a toggle does not resume
    EXPECT_EQ(engine.Store().Find(c.key), 0);
    EXPECT_EQ(engine.Store().Find(c.other), std::nullopt); // the other setting stays as it was (on)
    EXPECT_EQ(Label(Button()), c.offLabel);
    // The order counts: a listener hears the new settings before it hears the tap that changed
    // them.
    EXPECT_EQ(heard.events, (std::vector<std::string>{c.offEvent, "tap"}));

    Tap(engine, *Button());
    EXPECT_EQ(engine.Store().Find(c.key), 1);
    // The first press left entries 0 and 1, so index 2 is the settings line of the second press.
    EXPECT_EQ(heard.events.at(2), "settings sound=1 vibration=1 music=1");
    // The entries come sorted by key, not in the order they were saved (level, attempt, coin). The
    // toggled key stands last because music, sound and vibration all sort after level. Switching
    // back on stores a 1 and does not remove the key.
    EXPECT_EQ(engine.Store().Entries(), (std::vector<std::pair<std::string, int>>{
                                            {"attempt", 2}, {"coin", 37}, {"level", 4}, {c.key, 1}}));
}

INSTANTIATE_TEST_SUITE_P(Table, PanelToggle,
                         ::testing::Values(ToggleCase{"Sound", "sound", "vibration", "Sound: Off",
                                                      "settings sound=0 vibration=1 music=1"},
                                           ToggleCase{"Music", "music", "sound", "Music: Off",
                                                      "settings sound=1 vibration=1 music=0"},
                                           ToggleCase{"Vibration", "vibration", "sound", "Vibration: Off",
                                                      "settings sound=1 vibration=0 music=1"}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(PauseScene, TheBackdropShieldsThePauseButtonBelowIt) {
    engine.Pause().Pause();
    // The tap aims at the pause button's centre, but the full-size panel is drawn above it and
    // takes the press. No tap is heard, so the button did not fire.
    Tap(engine, *pauseButton);
    EXPECT_TRUE(heard.events.empty());
}

TEST_F(PauseScene, ADestroyedPanelComponentNoLongerListens) {
    // Only the component goes. The panel object lives on, so Shown can still ask it, but the pause
    // pointer must not be used after this.
    engine.World().Destroy(*pause);
    engine.RunFrames(1);
    engine.Pause().Pause();
    EXPECT_FALSE(Shown());
}

TEST_F(PauseScene, SoundTurnedOffOnThePanelSilencesTheMixerAtOnce) {
    Kiln::Mixer mixer;
    Kiln::HeadlessAudioDevice device(mixer);
    Varnholt::Audio::GameSounds sounds(mixer, engine.Store());
    hub.Subscribe(sounds);
    const auto gate = [&] {
        Varnholt::Events::GameEvents::Announce(engine.World(), [](Varnholt::Events::GameEventListener& l) {
            l.OnGate(Varnholt::Definitions::MultiplierType::Sum, 5, 10, 15);
        });
        // The recording keeps growing, so this marks where the new samples begin, and only the 0.2
        // seconds rendered for this gate are returned.
        const std::size_t from = device.Recording().size();
        device.Update(0.2);
        return std::vector<float>(device.Recording().begin() + static_cast<std::ptrdiff_t>(from),
                                  device.Recording().end());
    };
    const auto loudest = [](const std::vector<float>& samples) {
        float peak = 0;
        for (float x : samples) {
            peak = std::max(peak, std::abs(x));
        }
        return peak;
    };
    // Shows first that a gate can be heard at all; without this, the silence checked later would
    // prove nothing.
    ASSERT_GT(loudest(gate()), 0.01f); // heard while on

    engine.Pause().Pause();
    Tap(engine, *sound);
    EXPECT_FALSE(sounds.SoundOn());
    EXPECT_EQ(loudest(gate()), 0.0f);

    Tap(engine, *sound);
    EXPECT_GT(loudest(gate()), 0.01f);
    // The hub outlives this local listener, so the listener has to be taken out before it is
    // destroyed.
    hub.Unsubscribe(sounds);
}

TEST_F(PauseScene, VibrationTurnedOffOnThePanelStillsTheMotorAtOnce) {
    struct Counting final : Kiln::Haptics {
        explicit Counting(int& n) : count(n) {}
        void Vibrate(std::span<const int>) override { ++count; }
        // Refers to the test's own counter, since the engine takes over the object and the test
        // keeps no pointer to it.
        int& count;
    };
    int buzzes = 0;
    engine.SetHaptics(std::make_unique<Counting>(buzzes));
    Varnholt::Haptics::GameHaptics haptics(engine.World());
    hub.Subscribe(haptics);
    const auto fail = [&] {
        Varnholt::Events::GameEvents::Announce(
            engine.World(), [](Varnholt::Events::GameEventListener& l) { l.OnLevelFail(1, 1); });
    };
    fail();
    engine.Pause().Pause();
    Tap(engine, *vibration);
    fail();
    // The first failure buzzed; the one after the toggle did not, and neither did the tap. With
    // vibration back on, the third failure brings the count to 2.
    EXPECT_EQ(buzzes, 1);
    Tap(engine, *vibration);
    fail();
    EXPECT_EQ(buzzes, 2);
    hub.Unsubscribe(haptics);
}

// The game's own scene "Game" from the content folder.
class GameScenePause : public ::testing::Test {
protected:
    GameScenePause() : engine(EngineFor()) {
        Varnholt::RegisterGameComponents(engine.Registry(), engine.Assets());
        engine.Scenes().LoadSceneNow("Game");
        engine.RunFrames(2);
    }

    static Kiln::EngineSetup EngineFor() {
        Kiln::EngineSetup setup;
        setup.seed = 3;
        setup.identity = Varnholt::GameIdentity();
        setup.sprites = Varnholt::Art::GameSprites();
        // Starts from this source file's folder, tests/Varnholt/UI; three steps up from there is
        // the root that holds content.
        setup.contentRoot = std::filesystem::path(__FILE__).parent_path() / "../../../content";
        setup.store = std::make_unique<Kiln::MemoryStore>();
        setup.store->SetInt("coin", 12);
        return setup;
    }

    // Searches anew on each call, because a scene load replaces the component and a reference kept
    // from before would be stale. Exactly one is expected, so a leftover from the old scene fails
    // here too. With none found, at() throws instead of reading past the end.
    PausePanel& Panel() const {
        std::vector<PausePanel*> found;
        for (Kiln::SceneObject* root : engine.World().Roots()) {
            root->GetComponentsInChildren(found, true);
        }
        EXPECT_EQ(found.size(), 1u);
        return *found.at(0);
    }
    Kiln::SceneObject& PauseButton() const {
        Kiln::SceneObject* button = engine.World().FindByName("Pause Button");
        EXPECT_NE(button, nullptr);
        return *button;
    }
    void Reload() {
        Varnholt::Manager::UIManager::Instance()->OnNextButtonClick();
        engine.RunFrames(2);
    }

    mutable Kiln::Engine engine;
};

TEST_F(GameScenePause, ThePauseButtonOnTheGamePanelPausesAndThePanelShowsAndResumes) {
    PausePanel& pause = Panel();
    ASSERT_TRUE(pause.panel);
    EXPECT_FALSE(pause.panel->ActiveSelf());
    Tap(engine, PauseButton());
    ASSERT_TRUE(engine.Pause().Paused());
    EXPECT_TRUE(pause.panel->ActiveInHierarchy());
    EXPECT_EQ(pause.soundLabel->Text(), "Sound: On");
    EXPECT_EQ(pause.vibrationLabel->Text(), "Vibration: On");
    Kiln::SceneObject* resume = engine.World().FindByName("Resume Button");
    ASSERT_NE(resume, nullptr);
    Tap(engine, *resume);
    EXPECT_FALSE(engine.Pause().Paused());
    EXPECT_FALSE(pause.panel->ActiveSelf());
}

TEST_F(GameScenePause, SettingsOutliveAReloadAndTheProgressKeysStayAsTheyWere) {
    engine.Pause().Pause();
    Tap(engine, Panel().soundLabel->Object());
    Tap(engine, Panel().vibrationLabel->Object());
    // Taken before the reload, so the list checked below shows what the toggles wrote and nothing
    // the reload adds. Coin comes from the fixture, attempt was written by the running scene, and
    // music has no entry since its button was not pressed.
    const auto entries = engine.Store().Entries();
    engine.Pause().Resume();
    Reload();

    engine.Pause().Pause();
    EXPECT_EQ(Panel().soundLabel->Text(), "Sound: Off");
    EXPECT_EQ(Panel().vibrationLabel->Text(), "Vibration: Off");
    EXPECT_EQ(entries, (std::vector<std::pair<std::string, int>>{
                           {"attempt", 1}, {"coin", 12}, {"sound", 0}, {"vibration", 0}}));
}

TEST_F(GameScenePause, ASceneLoadedWhilePausedShowsItsPanelAndTheOldOneIsGone) {
    engine.Pause().Pause();
    engine.Scenes().LoadSceneNow("Game");
    // Checked without a frame in between: the new panel must find out by itself that the engine is
    // already paused.
    EXPECT_TRUE(Panel().panel->ActiveSelf());
    engine.Pause().Resume();
    EXPECT_FALSE(Panel().panel->ActiveSelf());
}

} // namespace
