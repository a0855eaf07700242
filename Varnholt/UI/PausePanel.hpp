// The pause panel, which is also the settings panel: Resume, sound, music and vibration on/off.
//
// - The engine's PauseControl is the one truth about pausing. The pause button pauses through it, and
//   the panel shows whenever the engine is paused for any reason (a host pauses when its window or page
//   loses focus, or on Escape) and hides when it resumes. A paused engine still runs the UI, so the
//   panel's buttons work.
// - The toggles store their choice at once under "sound", "music" and "vibration" (1 on, 0 off; on when
//   absent) and announce the new settings as a game event, which the sound, the music and the vibration
//   follow. No other key is touched. The store outlives the scene, so a reload or a new run keeps the choice.
// - Every button of the panel, and the pause button, announces a button tap, so they click like the
//   result buttons.
//
// Buttons in content reach it by the actions "OnPauseButtonClick", "OnResumeButtonClick",
// "OnSoundButtonClick", "OnMusicButtonClick" and "OnVibrationButtonClick". It lives on an object that stays
// active, and shows and hides `panel`; each toggle's label reads "Sound: On", "Vibration: Off" and so on.
#pragma once

#include "Varnholt/Events/Settings.hpp"

#include "runtime/Behaviour.hpp"
#include "ui/ButtonActionReceiver.hpp"
#include "ui/TextLabel.hpp"

#include <string>
#include <string_view>

namespace Varnholt::UI {

class PausePanel : public Kiln::Behaviour, public Kiln::ButtonActionReceiver {
public:
    static constexpr std::string_view PauseAction = "OnPauseButtonClick";
    static constexpr std::string_view ResumeAction = "OnResumeButtonClick";
    static constexpr std::string_view SoundAction = "OnSoundButtonClick";
    static constexpr std::string_view MusicAction = "OnMusicButtonClick";
    static constexpr std::string_view VibrationAction = "OnVibrationButtonClick";

    Kiln::ObjectRef panel;
    Kiln::Ref<Kiln::TextLabel> soundLabel;
    Kiln::Ref<Kiln::TextLabel> musicLabel;
    Kiln::Ref<Kiln::TextLabel> vibrationLabel;

    static auto Fields() {
        return Kiln::FieldList(Kiln::Field("panel", &PausePanel::panel),
                               Kiln::Field("soundLabel", &PausePanel::soundLabel),
                               Kiln::Field("musicLabel", &PausePanel::musicLabel),
                               Kiln::Field("vibrationLabel", &PausePanel::vibrationLabel));
    }

    // "Sound: On", "Vibration: Off": what a toggle's label says.
    static std::string LabelText(std::string_view setting, bool on);

    void OnPauseButtonClick();
    void OnResumeButtonClick();
    void OnSoundButtonClick();
    void OnMusicButtonClick();
    void OnVibrationButtonClick();
    void OnButtonAction(std::string_view action) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(bool shown);
    void Toggle(std::string_view key);
    void RefreshLabels(const Events::Settings& settings);
    void AnnounceTap();

    int _subscription = 0; // the PauseControl handle; 0 while not subscribed
};

} // namespace Varnholt::UI
