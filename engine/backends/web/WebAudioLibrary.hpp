// The JavaScript half of the page's audio (WebAudioLibrary.js, linked with --js-library).
#pragma once

extern "C" {
// Installs the gesture listeners that resume the page's audio contexts, and the page's readout
// (Module.kilnAudio). Safe to call more than once; does nothing outside a browser page.
void kiln_web_audio_listen();
// 1 once the output may be made: after the player's first gesture, or at once where the page has no
// WebAudio (nothing to wait for); 0 before.
int kiln_web_audio_may_open();
// Publishes the mixer's frame count on the readout.
void kiln_web_audio_report(double framesMixed);
}
