/*
 * Plays the game frame by frame with a bot as its player, up to a chosen point of simulated time.
 * The constructor loads the game and hands this object to the driver as its input source. From
 * then on AddInput passes the bot's events on, or thins them out while a result panel is up.
 */
#include "Varnholt/Tools/ShotPlay.hpp"

#include "Varnholt/Manager/UIManager.hpp"
#include "input/ScreenSpace.hpp"

#include <algorithm>
#include <utility>

namespace Varnholt::Tools {

namespace {

Play::GameEngineSetup EngineSetupFor(const Desktop::ShotSettings& settings) {
    Play::GameEngineSetup setup;
    setup.seed = settings.seed;
    setup.content = settings.content;
    return setup;
}

Kiln::Screen ScreenOf(const Desktop::ShotSettings& settings) {
    return Kiln::ScreenSpace({static_cast<float>(settings.width), static_cast<float>(settings.height)})
        .GameScreen();
}

bool Lifts(const Kiln::InputEvent& event) {
    return event.kind == Kiln::InputEventKind::TouchUp || event.kind == Kiln::InputEventKind::PointerUp ||
           event.kind == Kiln::InputEventKind::TouchCancel;
}

} // namespace

// Only the store is moved out of the settings; the other fields are still read here. The driver is
// given this object's own address, so the object must stay where it was built.
ShotPlay::ShotPlay(Desktop::ShotSettings& settings)
    : _host(std::move(settings.store), false, ScreenOf(settings)),
      _driver(_host, EngineSetupFor(settings), {.timescale = 1, .fixedStep = true, .frameCap = 0}),
      _bot(settings.bot, settings.botSeed) {
    _driver.Game().LoadGame();
    _driver.SetInput(this);
}

// The target is a reading of the driver's clock, not a duration: with the clock at 2, PlayTo(3)
// plays about one more second.
bool ShotPlay::PlayTo(double seconds) {
    do {
        if (!_driver.Frame()) {
            return false;
        }
    } while (_driver.Clock().Seconds() < seconds);
    return true;
}

void ShotPlay::AddInput(const Play::FrameTick& tick, Kiln::Engine& engine,
                        std::vector<Kiln::InputEvent>& out) {
    if (!ResultShown()) {
        _bot.AddInput(tick, engine, out);
        return;
    }
    // The buffer is reused, so it is emptied first; otherwise lifts from earlier frames would be
    // sent again.
    _held.clear();
    _bot.AddInput(tick, engine, _held);
    std::copy_if(_held.begin(), _held.end(), std::back_inserter(out), Lifts);
}

// Also false while there is no UI manager or a panel reference is unset.
bool ShotPlay::ResultShown() {
    const auto* ui = Manager::UIManager::Instance();
    const auto shown = [](const Kiln::Ref<Quillbeam::UI::UIObject>& panel) {
        return panel && panel->Object().ActiveInHierarchy();
    };
    return ui && (shown(ui->levelCompletedPanel) || shown(ui->levelFailedPanel));
}

} // namespace Varnholt::Tools
