// Sound in a browser page. The mixer streams into one source of the browser's OpenAL (emscripten's, on
// WebAudio): the same streaming device as on the desktop (backends/openal/OpenAlAudioDevice), so the
// page hears exactly what a window hears.
//
// Browsers keep a page's audio suspended until the player makes a gesture (a touchstart does not count
// as one), and warn about every audio context made before it. So the output (and its audio context) is
// made only at the first frame after the player's first touchend, pointerup, click or key press; until
// then the mixer does not move and sounds started meanwhile wait. Every later such gesture resumes an
// audio context that was suspended again (a phone call); a resume the browser refuses is simply tried
// again at the next gesture, until it runs.
// A page without audio (no WebAudio, or a context that cannot be made) gets one warning in the log and
// plays silently.
//
// The page's program calls OpenWebAudio once, after the mixer has its sounds and before the first
// frame, keeps the device as long as the mixer, and calls its Update(dt) every frame before
// Engine::Frame. The page can read the output's state from JavaScript: Module.kilnAudio.state()
// ("suspended", also while the output waits for the first gesture; "running", ...; or "none" without
// audio), Module.kilnAudio.framesMixed (stereo frames the mixer has produced for the browser so far) and
// Module.kilnAudio.contexts() (the AudioContexts).
#pragma once

#include "audio/AudioDevice.hpp"
#include "audio/Mixer.hpp"

#include <memory>

namespace Kiln {

// Never fails: without audio the result is a silent device that keeps the mixer moving.
std::unique_ptr<AudioDevice> OpenWebAudio(Mixer& mixer);

} // namespace Kiln
