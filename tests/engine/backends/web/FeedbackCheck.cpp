// The page of the browser check of sound and vibration (check-feedback drives it): a short tone played
// through the web audio output four times a second, and a buzz pattern on request from the check.
#include "audio/Mixer.hpp"
#include "backends/web/WebAudio.hpp"
#include "backends/web/WebHaptics.hpp"

#include <emscripten/emscripten.h>

#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

struct CheckPage {
    Kiln::Mixer mixer;
    Kiln::SoundId tone{};
    std::unique_ptr<Kiln::AudioDevice> output;
    double last = 0;
    double untilTone = 0;
};

Kiln::SoundBuffer Tone() {
    std::vector<float> samples(Kiln::AudioSampleRate / 10);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / Kiln::AudioSampleRate;
        samples[i] = static_cast<float>(0.3 * std::sin(2 * std::numbers::pi * 440 * t));
    }
    return Kiln::SoundBuffer("tone", std::move(samples));
}

void Frame(void* data) {
    CheckPage& page = *static_cast<CheckPage*>(data);
    const double now = emscripten_get_now() / 1000;
    const double dt = now - page.last;
    page.last = now;
    page.untilTone -= dt;
    if (page.untilTone <= 0) {
        page.mixer.Play(page.tone);
        page.untilTone = 0.25;
    }
    page.output->Update(dt);
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void feedback_check_vibrate() {
    // A negative duration must reach the browser as zero, not as a huge unsigned number.
    const std::array<int, 3> pattern{30, -5, 60};
    Kiln::WebHaptics().Vibrate(pattern);
}

int main() {
    static CheckPage page;
    page.tone = page.mixer.AddSound(Tone());
    page.output = Kiln::OpenWebAudio(page.mixer);
    page.last = emscripten_get_now() / 1000;
    emscripten_set_main_loop_arg(Frame, &page, 0, false);
    return 0;
}
