// Level previews: for every level, the careful bot's path (PreviewPath), then the level as it stands
// at its start, seen from above in columns (OverheadFraming) through the OpenGL renderer offscreen,
// without haze and without the HUD, its signs and badges made to read (PreviewLabels), with the path
// drawn over the track as a line that passes beneath them; one PNG per level.
#include "Varnholt/Play/GameEngine.hpp"
#include "Varnholt/Tools/ContentWatch.hpp"
#include "Varnholt/Tools/Desktop.hpp"
#include "Varnholt/Tools/Desktop/HiddenContext.hpp"
#include "Varnholt/Tools/OverheadFraming.hpp"
#include "Varnholt/Tools/PreviewLabels.hpp"
#include "Varnholt/Tools/PreviewPath.hpp"

#include "Varnholt/Manager/GameManager.hpp"
#include "backends/desktop/DesktopHost.hpp"
#include "backends/gl/OffscreenCapture.hpp"
#include "input/ScreenSpace.hpp"
#include "render/DebugLines.hpp"
#include "render/RenderSettings.hpp"
#include "storage/MemoryStore.hpp"
#include "ui/Canvas.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <numeric>

namespace Varnholt::Tools::Desktop {

namespace {

constexpr Kiln::Color PathColor{1, 0, 1, 1};
// Converted to game screen units for each column in Picture, since columns can differ in width.
constexpr float PathPixels = 5; // the path's width in the picture's pixels

// The level goes into a fresh in-memory store under the key "level", so each game starts at the
// asked-for level and the player's saved progress is neither read nor changed.
Play::GameEngineSetup SetupFor(const std::filesystem::path& content, int level) {
    auto store = std::make_unique<Kiln::MemoryStore>();
    store->SetInt("level", level);
    Play::GameEngineSetup setup;
    setup.store = std::move(store);
    setup.content = content;
    return setup;
}

// Loads a whole game at level 1 only to read the length of the manager's list, while that game is
// still alive. Without a manager the result is 0, which WritePreviews reports as a failure.
int CountLevels(const std::filesystem::path& content) {
    Play::GameEngine game(SetupFor(content, 1));
    game.LoadGame();
    const auto* manager = Varnholt::Manager::GameManager::Instance();
    return manager ? static_cast<int>(manager->levels.size()) : 0;
}

// Looks at root objects only: a canvas below a root that has none itself is left alone.
void HideHud(Kiln::World& world) {
    for (Kiln::SceneObject* root : world.Roots()) {
        if (root->GetComponent<Kiln::Canvas>()) {
            root->SetActive(false);
        }
    }
}

// Copies one rendered column into the full picture, row by row, because the rows of the two images
// differ in length. The column must fit: x plus its width may not pass the picture's width, and
// its height may not exceed the picture's.
void CopyColumn(const Kiln::CapturedImage& column, int x, Kiln::CapturedImage& picture) {
    const std::size_t rowBytes = static_cast<std::size_t>(column.width) * 4;
    for (int y = 0; y < column.height; ++y) {
        // The offset counts whole picture rows, then x, at 4 bytes a pixel: in a picture 100 wide,
        // row 2 of a column at x 40 starts at byte (2 * 100 + 40) * 4 = 960.
        std::memcpy(&picture.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                                   static_cast<std::size_t>(x)) *
                                  4],
                    &column.rgba[static_cast<std::size_t>(y) * rowBytes], rowBytes);
    }
}

// The level at its start (its first frame run, the runner waiting), the path over it.
Kiln::CapturedImage Picture(const PreviewSettings& settings, int level, const PreviewPath& path) {
    Play::GameEngine game(SetupFor(settings.content, level));
    game.LoadGame();
    Kiln::Engine& engine = game.Engine();
    engine.Frame(Kiln::Engine::HeadlessFrameTime);
    // Comes after the frame, so that a canvas root which the frame itself creates or switches on
    // is hidden as well.
    HideHud(engine.World());
    const OverheadFraming framing(OverheadFraming::TrackOf(engine.World(), path.points), settings.width,
                                  settings.height);
    PreviewLabels::MakeReadable(engine.World(), OverheadFraming::PitchDegrees);
    // One camera serves the whole picture; Place moves it anew for each column.
    auto& camera = engine.World().CreateObject("Preview Camera").AddComponent<Kiln::Camera>();
    Kiln::DebugLines lines;
    lines.SetUnderLabels(true);
    lines.Polyline(path.points, PathColor);
    Kiln::GlRenderer renderer;
    renderer.SetCamera(&camera);
    renderer.SetHaze(false);
    // The renderer is given the address, so the width set for each column below reaches it without
    // handing the lines over again. The lines must live until the last render.
    renderer.SetDebugLines(&lines);
    Kiln::CapturedImage picture;
    picture.width = settings.width;
    picture.height = settings.height;
    // Sized in full before the loop, since CopyColumn writes at computed offsets and does not grow
    // the buffer. Pixels that no column covers stay transparent black.
    picture.rgba.assign(
        static_cast<std::size_t>(settings.width) * static_cast<std::size_t>(settings.height) * 4, 0);
    for (int column = 0; column < framing.Columns(); ++column) {
        const int width = framing.ColumnWidth(column);
        // The screen is worked out from the column's own shape, not the whole picture's, because
        // each column is rendered as a picture of its own.
        const Kiln::Screen screen =
            Kiln::ScreenSpace({static_cast<float>(width), static_cast<float>(settings.height)}).GameScreen();
        const Kiln::Vec2 size = screen.Size();
        framing.Place(camera, column, size);
        // Scales pixels to screen units by the shorter sides: if the screen's were 1080 units and
        // the column's 540 pixels, 5 pixels would become 5 * 1080 / 540 = 10 units.
        lines.SetWidth(PathPixels * std::min(size.x, size.y) /
                       static_cast<float>(std::min(width, settings.height)));
        Kiln::OffscreenCapture capture(width, settings.height);
        capture.Render(renderer, engine.World(), engine.Render(), screen);
        CopyColumn(capture.Read(), framing.ColumnX(column), picture);
    }
    return picture;
}

// The previews of `levels`; false when a level did not end or its picture could not be written.
bool WriteLevels(const PreviewSettings& settings, const std::vector<int>& levels, std::ostream& out,
                 std::ostream& err) {
    bool written = true;
    for (const int level : levels) {
        const PreviewPath path = PreviewPath::Play(settings.content, level);
        const std::filesystem::path file = settings.directory / fmt::format("level-{:02}.png", level);
        // A picture that cannot be written stops the run at once, whereas a level the bot did not
        // finish still gets its picture and only turns the final result to false.
        if (!Picture(settings, level, path).WritePng(file)) {
            err << fmt::format("varnholt: cannot write the preview {}\n", file.string());
            return false;
        }
        out << fmt::format("varnholt: wrote {} ({}x{}): the careful bot {} ({} path points){}\n",
                           file.string(), settings.width, settings.height,
                           !path.ended      ? "did not finish"
                           : path.completed ? "won"
                                            : "lost",
                           path.points.size(), path.message.empty() ? "" : "; " + path.message);
        written = written && path.ended;
    }
    return written;
}

// Runs until the process is ended or something throws, as the loop has no exit. The callback holds
// references to the settings and streams, which stay valid because this call does not return.
int Watch(const PreviewSettings& settings, std::ostream& out, std::ostream& err) {
    const std::unique_ptr<Kiln::FileWatcher> watcher = Kiln::FileWatcher::Open(settings.content);
    ContentWatch watch(
        settings.content,
        [&](const std::vector<int>& levels) { return WriteLevels(settings, levels, out, err); }, out);
    watch.Begin();
    while (true) {
        watch.Round(*watcher, std::chrono::seconds(1));
    }
}

} // namespace

int WritePreviews(const PreviewSettings& settings, std::ostream& out, std::ostream& err) {
    // Stays open for the whole run: the renderers and captures made for each level need its
    // context.
    Kiln::DesktopHost host;
    if (!OpenHiddenContext(host, "previews", err)) {
        return 1;
    }
    std::error_code error;
    // The error code overload does not throw on failure; a directory that could not be made shows
    // up when the first PNG is written.
    std::filesystem::create_directories(settings.directory, error);
    // Branches off before the count, because in watch mode ContentWatch chooses which levels are
    // drawn.
    if (settings.watch) {
        return Watch(settings, out, err);
    }
    const int count = CountLevels(settings.content);
    if (count == 0) {
        err << "varnholt: the game manager lists no levels\n";
        return 1;
    }
    std::vector<int> levels(static_cast<std::size_t>(count));
    // Levels are numbered from 1: a count of 3 gives 1, 2, 3 and the files level-01.png to
    // level-03.png.
    std::iota(levels.begin(), levels.end(), 1);
    return WriteLevels(settings, levels, out, err) ? 0 : 1;
}

} // namespace Varnholt::Tools::Desktop
