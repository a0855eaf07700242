// The bot playing for a picture (a screenshot or a clip): headless frames of 1/60 s on the settings'
// throwaway store, with the picture's screen. Once a result panel shows, the bot no longer presses its
// button (it only lifts a finger that is down), so a picture taken after a level's ending holds on that
// ending's panel instead of racing on into the next level.
#pragma once

#include "Varnholt/Play/FrameDriver.hpp"
#include "Varnholt/Play/FrameInput.hpp"
#include "Varnholt/Play/HeadlessHost.hpp"
#include "Varnholt/Tools/Bot.hpp"
#include "Varnholt/Tools/Desktop.hpp"

#include <optional>
#include <string>
#include <vector>

namespace Varnholt::Tools {

class ShotPlay final : private Play::FrameInput {
public:
    // Loads the scene "Game" (throws Kiln::ContentError on bad content). Takes the settings' store.
    explicit ShotPlay(Desktop::ShotSettings& settings);

    // One frame of the game; false once the run has ended on a failure (see Failure()).
    bool Frame() { return _driver.Frame(); }
    // Frames until `seconds` of simulated time have passed, and always at least one: the window
    // presents only after a step, so even a picture at 0 s shows the first stepped frame. False, at
    // once, when a frame fails.
    bool PlayTo(double seconds);
    const std::optional<std::string>& Failure() const { return _driver.Failure(); }
    double Seconds() const { return _driver.Clock().Seconds(); }
    Play::GameEngine& Game() { return _driver.Game(); }

private:
    void AddInput(const Play::FrameTick& tick, Kiln::Engine& engine,
                  std::vector<Kiln::InputEvent>& out) override;
    static bool ResultShown();

    Play::HeadlessHost _host;
    Play::FrameDriver _driver;
    Bot _bot;
    std::vector<Kiln::InputEvent> _held; // the bot's events while a result panel shows
};

} // namespace Varnholt::Tools
