// The game in the page: the page (canvas, input, frames, storage, sound, vibration) as the frame
// driver's host, and, when the URL asks for one, the native program's bot.
//
// - The browser calls Frame() once per display frame; the driver plays it (see FrameDriver), the
//   page's timescale applied. The host's frame time is capped, so a long hidden time does not fling
//   the game forward.
// - The page pauses the moment it is hidden or loses focus (a hidden page gets no more frames), and it
//   stays paused until the player resumes: the pause panel shows on return.
// - In debug, every analytics event the engine records is written to the browser console as one line;
//   otherwise analytics stay in memory. Nothing is ever sent anywhere.
// - The readout (level, attempt, the runner's x, teeth, paused, simulated time, where a button is) is
//   what the page's debug interface shows and what the browser test reads; so is the trace, when the
//   URL asks for it (in fixed steps, the same bytes as the native headless run's for the same seed).
#pragma once

#include "WebOptions.hpp"

#include "Varnholt/Play/FrameDriver.hpp"
#include "Varnholt/Play/GameReadout.hpp"
#include "Varnholt/Tools/Bot.hpp"
#include "Varnholt/Tools/Trace.hpp"
#include "backends/gl/GlRenderer.hpp"
#include "backends/web/WebHost.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace VarnholtWeb {

class WebGame final : private Varnholt::Play::Host {
public:
    WebGame() = default;
    ~WebGame() override;
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // Opens the canvas and loads the game; false (with the reason written to stderr) when it cannot.
    bool Start(const WebOptions& options);
    void Frame();

    bool Paused();
    double SimulatedTime();
    int Frames() const { return _frames; }
    // The trace so far: empty unless the URL asked for one.
    const std::string& TraceText();
    // The centre, in the canvas's CSS pixels from its top left, of the shown, interactable button that
    // runs `action` ("OnNextButtonClick"); none when no such button shows.
    std::optional<Kiln::Vec2> ButtonCenter(std::string_view action);
    void Pause();

private:
    std::unique_ptr<Kiln::KeyValueStore> OpenStore() override;
    std::unique_ptr<Kiln::Haptics> OpenHaptics() override;
    std::unique_ptr<Kiln::AudioDevice> OpenAudio(Kiln::Mixer& mixer) override;
    void PollEvents(Kiln::Input& input) override { _host.PollEvents(input); }
    Kiln::Screen GameScreen() const override { return _host.GameScreen(); }
    float BeginFrame() override { return _host.BeginFrame(); }
    bool Active() const override { return _host.Active(); }
    void Present(Kiln::Engine& engine) override;
    void End(const std::string& error) override;
    void ReportAnalytics();

    WebOptions _options;
    Kiln::WebHost _host;
    std::unique_ptr<Kiln::GlRenderer> _renderer;
    std::unique_ptr<Varnholt::Play::FrameDriver> _driver;
    std::optional<Varnholt::Tools::Bot> _bot;
    std::ostringstream _traceStream;
    std::optional<Varnholt::Tools::Trace> _trace;
    std::string _traceText;
    std::uint64_t _reported = 0; // analytics events already written to the console, by number
    int _frames = 0;
};

} // namespace VarnholtWeb
