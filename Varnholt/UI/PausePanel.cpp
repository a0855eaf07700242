/*
 * Turns button actions into pause requests and setting changes, and keeps the panel in step with
 * both. The pause and resume clicks never touch the panel themselves: they ask PauseControl, whose
 * subscription calls Show. A toggle goes through the key-value store, and the labels and the
 * listeners are then given the settings read back from it. The subscription lasts from OnEnable to
 * OnDisable.
 */
#include "Varnholt/UI/PausePanel.hpp"

#include "Varnholt/Events/GameEvents.hpp"

#include "storage/KeyValueStore.hpp"
#include "time/PauseControl.hpp"

namespace Varnholt::UI {

std::string PausePanel::LabelText(std::string_view setting, bool on) {
    return std::string(setting) + (on ? ": On" : ": Off");
}

// An action that matches none of the five names does nothing.
void PausePanel::OnButtonAction(std::string_view action) {
    if (action == PauseAction) {
        OnPauseButtonClick();
    } else if (action == ResumeAction) {
        OnResumeButtonClick();
    } else if (action == SoundAction) {
        OnSoundButtonClick();
    } else if (action == MusicAction) {
        OnMusicButtonClick();
    } else if (action == VibrationAction) {
        OnVibrationButtonClick();
    }
}

void PausePanel::OnPauseButtonClick() {
    AnnounceTap();
    Systems<Kiln::PauseControl>().Pause();
}

void PausePanel::OnResumeButtonClick() {
    AnnounceTap();
    Systems<Kiln::PauseControl>().Resume();
}

void PausePanel::OnSoundButtonClick() {
    Toggle(Events::Settings::SoundKey);
}

void PausePanel::OnMusicButtonClick() {
    Toggle(Events::Settings::MusicKey);
}

void PausePanel::OnVibrationButtonClick() {
    Toggle(Events::Settings::VibrationKey);
}

// The change goes out before the tap, so that the tap is heard when sound comes on and not when it goes.
void PausePanel::Toggle(std::string_view key) {
    Kiln::KeyValueStore& store = Systems<Kiln::KeyValueStore>();
    const bool on = Events::Settings::On(store, key);
    Events::Settings::Store(store, key, !on);
    // Read after the store is written, so the labels and every listener get the new choice along
    // with the two settings that did not change.
    const Events::Settings settings = Events::Settings::Read(store);
    RefreshLabels(settings);
    Events::GameEvents::Announce(World(),
                                 [&](Events::GameEventListener& l) { l.OnSettingsChanged(settings); });
    AnnounceTap();
}

// A world without a PauseControl never pauses, so its panel stays hidden.
void PausePanel::OnEnable() {
    auto* pause = World().System<Kiln::PauseControl>();
    // A handle that is still set means the callback is already registered; subscribing again would
    // overwrite it and leave the first callback with no way to be removed.
    if (pause && _subscription == 0) {
        _subscription = pause->Subscribe([this](bool paused) { Show(paused); });
    }
    Show(pause && pause->Paused()); // a scene loaded while paused shows its panel at once
}

void PausePanel::OnDisable() {
    if (_subscription != 0) {
        // The callback captures this object, so it must be removed while the handle is known. The
        // handle is cleared even when the world has no PauseControl, which lets the next OnEnable
        // subscribe afresh.
        if (auto* pause = World().System<Kiln::PauseControl>()) {
            pause->Unsubscribe(_subscription);
        }
        _subscription = 0;
    }
}

void PausePanel::Show(bool shown) {
    if (shown) {
        // The labels are refreshed before the panel is activated, so it appears with the stored
        // choices. Without a store they keep their text.
        if (const auto* store = World().System<Kiln::KeyValueStore>()) {
            RefreshLabels(Events::Settings::Read(*store));
        }
    }
    if (panel) {
        panel->SetActive(shown);
    }
}

void PausePanel::RefreshLabels(const Events::Settings& settings) {
    if (soundLabel) {
        soundLabel->SetText(LabelText("Sound", settings.sound));
    }
    if (musicLabel) {
        musicLabel->SetText(LabelText("Music", settings.music));
    }
    if (vibrationLabel) {
        vibrationLabel->SetText(LabelText("Vibration", settings.vibration));
    }
}

void PausePanel::AnnounceTap() {
    Events::GameEvents::Announce(World(), [](Events::GameEventListener& l) { l.OnButtonTap(); });
}

} // namespace Varnholt::UI
