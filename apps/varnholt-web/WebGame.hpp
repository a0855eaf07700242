// The game in the page: the host (canvas, input, frames), the engine with the game, the renderer, the
// sound and vibration, and, when the URL asks for one, the native program's bot.
//
// - The browser calls Frame() once per display frame. Its time (capped by the host, so a long hidden
//   time does not fling the game forward) times the page's timescale is played in steps of at most
//   LongestStep, so a fast test plays the same game as a player, only sooner.
// - When the page is hidden or loses focus the engine is paused (its pause control, the same one the
//   pause button uses), and it stays paused until the player resumes: the pause panel shows on return.
//   A paused engine still runs input and the UI every frame, so the panel's buttons work.
// - In debug, every analytics event the engine records is written to the browser console as one line;
//   otherwise analytics stay in memory. Nothing is ever sent anywhere.
// - The readout (level, attempt, the runner's x, teeth, paused, simulated time, where a button is) is
//   what the page's debug interface shows and what the browser test reads.
#pragma once

#include "Varnholt/Play/GameEngine.hpp"
#include "Varnholt/Tools/Bot.hpp"
#include "WebOptions.hpp"
#include "WebSound.hpp"

#include "backends/gl/GlRenderer.hpp"
#include "backends/web/WebHost.hpp"

#include <memory>
#include <optional>
#include <string_view>

namespace VarnholtWeb {

class WebGame {
public:
    static constexpr float LongestStep = 1.0f / 30.0f;

    WebGame() = default;
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // Opens the canvas and loads the game; false (with the reason written to stderr) when it cannot.
    bool Start(const WebOptions& options);
    void Frame();

    int Level() const;
    int Attempt() const;
    float PlayerX() const;
    int Teeth() const;
    bool Paused();
    double SimulatedTime();
    int Frames() const { return _frames; }
    // The centre, in the canvas's CSS pixels from its top left, of the shown, interactable button that
    // runs `action` ("OnNextButtonClick"); none when no such button shows.
    std::optional<Kiln::Vec2> ButtonCenter(std::string_view action);
    void Pause();

private:
    void Play(float seconds);
    void DriveBot(float seconds);
    void ReportAnalytics();

    WebOptions _options;
    Kiln::WebHost _host;
    std::unique_ptr<Varnholt::Play::GameEngine> _game;
    std::unique_ptr<WebSound> _sound;
    std::unique_ptr<Kiln::GlRenderer> _renderer;
    std::optional<Varnholt::Tools::Bot> _bot;
    double _played = 0;
    std::size_t _reported = 0; // analytics events already written to the console
    int _frames = 0;
};

} // namespace VarnholtWeb
