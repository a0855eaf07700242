// What the game needs of the platform it runs on: a window, a browser page or a headless run. At the
// start a host gives the store the game keeps its progress in, the vibration motor and the sound
// device; then, frame by frame, the frame driver asks it for the events and the time of the frame,
// for the player's requests to pause, and hands it the frame to show. A host is platform glue only:
// what a frame is made of, and in which order, is the driver's (FrameDriver), the same for every host.
#pragma once

#include "audio/AudioDevice.hpp"
#include "audio/Mixer.hpp"
#include "input/Input.hpp"
#include "input/Screen.hpp"
#include "runtime/Engine.hpp"
#include "services/Haptics.hpp"
#include "storage/KeyValueStore.hpp"

#include <memory>
#include <string>

namespace Varnholt::Play {

class Host {
public:
    virtual ~Host() = default;

    // None: a throwaway store in memory.
    virtual std::unique_ptr<Kiln::KeyValueStore> OpenStore() = 0;
    // None: a silent motor.
    virtual std::unique_ptr<Kiln::Haptics> OpenHaptics() { return nullptr; }
    // Where `mixer`'s output goes, opened once the mixer has the game's sounds. None: the game runs
    // without sound (and mixes nothing).
    virtual std::unique_ptr<Kiln::AudioDevice> OpenAudio(Kiln::Mixer& mixer) = 0;

    // Moves the input since the last frame into `input`.
    virtual void PollEvents(Kiln::Input& input) = 0;
    virtual Kiln::Screen GameScreen() const = 0;
    // Seconds since the previous frame.
    virtual float BeginFrame() = 0;
    // True once after the player asked to pause or to go on (Escape).
    virtual bool TakePauseToggle() { return false; }
    // False while the player is away: the window has lost focus or is minimised, the page is hidden.
    virtual bool Active() const { return true; }
    // The frame cap is not reached yet: the host may wait up to `seconds` before its next frame.
    virtual void Wait(double seconds) { static_cast<void>(seconds); }
    // Shows the frame the engine has just run.
    virtual void Present(Kiln::Engine& engine) = 0;
    // The run has ended with `error` (a configuration the game cannot run without): the host says so
    // once, where its player or caller sees it. No frame is played after it.
    virtual void End(const std::string& error) = 0;
};

} // namespace Varnholt::Play
