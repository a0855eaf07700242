// The OpenGL renderer's CPU cost for one frame at full load: 610 teeth and their burst pieces, a level
// of a few hundred objects, 1,500 running tweens, particles and a HUD. Gathering (reading the models
// into the draw list) and submitting (the GL calls, up to their return; the rasteriser's own work is
// waited for outside the timing) are measured apart, with the draw calls as a counter. Needs a display
// or xvfb-run:  xvfb-run -a ./render_bench
// With GALLIUM_NOOP=1 Mesa's driver discards the drawing, so the submit figure is our code and the GL
// calls up to their return, without the software rasteriser's vertex and pixel work. "allocsPerFrame"
// counts our heap allocations in the measured part (the driver's own are not counted).
#include "support/ReplacedAllocator.hpp"

#include "backends/desktop/DesktopHost.hpp"
#include "backends/gl/GlApi.hpp"
#include "backends/gl/OffscreenCapture.hpp"
#include "particles/ParticleRenderer.hpp"
#include "particles/ParticleSystem.hpp"
#include "render/Camera.hpp"
#include "render/Light.hpp"
#include "render/MeshFilter.hpp"
#include "render/MeshRenderer.hpp"
#include "render/Primitives.hpp"
#include "runtime/Engine.hpp"
#include "ui/Canvas.hpp"
#include "ui/Image.hpp"
#include "ui/RectTransform.hpp"
#include "ui/TextLabel.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

struct Context {
    Kiln::DesktopHost host;
    std::unique_ptr<Kiln::GlRenderer> renderer;
    std::unique_ptr<Kiln::OffscreenCapture> target;

    Context() {
        Kiln::WindowOptions hidden;
        hidden.visible = false;
        if (host.Open(hidden)) {
            renderer = std::make_unique<Kiln::GlRenderer>();
            target = std::make_unique<Kiln::OffscreenCapture>(540, 960);
        }
    }
    ~Context() {
        target.reset();
        renderer.reset();
    }
    static Context& Get() {
        static Context context;
        return context;
    }
};

Kiln::SceneObject& Solid(Kiln::World& world, std::shared_ptr<const Kiln::Mesh> mesh, Kiln::Vec3 at,
                         Kiln::Vec3 scale, Kiln::Color color) {
    auto& object = world.CreateObject("solid");
    object.Transform().SetPosition(at);
    object.Transform().SetLocalScale(scale);
    object.AddComponent<Kiln::MeshFilter>().SetSharedMesh(std::move(mesh));
    object.AddComponent<Kiln::MeshRenderer>().GetMaterial().color = color;
    return object;
}

void AddLevel(Kiln::World& world) {
    const std::shared_ptr<const Kiln::Mesh> shapes[] = {Kiln::Primitives::Box(), Kiln::Primitives::Cylinder(),
                                                        Kiln::Primitives::Sphere(), Kiln::Primitives::Cone()};
    for (int i = 0; i < 300; ++i) {
        const float side = i % 2 ? 8.0f : -8.0f;
        Solid(world, shapes[i % 4], {side + static_cast<float>(i % 7), 1, static_cast<float>(i)}, {1, 2, 1},
              {0.3f, 0.7f + 0.001f * static_cast<float>(i), 0.35f, 1});
    }
    for (int i = 0; i < 8; ++i) {
        auto& label = world.CreateObject("gate label");
        label.Transform().SetPosition({i % 2 ? 2.3f : -2.3f, 3.6f, 20.0f + 10 * static_cast<float>(i)});
        auto& text = label.AddComponent<Kiln::TextLabel>();
        text.SetText(i % 2 ? "x2" : "+15");
        text.SetFontSize(2);
    }
}

void AddParticles(Kiln::World& world) {
    for (int i = 0; i < 3; ++i) {
        auto& object = world.CreateObject("particles");
        object.Transform().SetPosition({0, 2, 10.0f * static_cast<float>(i)});
        auto& system = object.AddComponent<Kiln::ParticleSystem>();
        system.emission.rateOverTime = 60;
        system.startLifetime = 2;
        system.colorOverLifetime.enabled = true;
        object.AddComponent<Kiln::ParticleRenderer>();
    }
}

void AddHud(Kiln::World& world) {
    auto& canvas = world.CreateObject("canvas");
    canvas.AddComponent<Kiln::Canvas>();
    for (int i = 0; i < 8; ++i) {
        auto& widget = world.CreateObject("widget", &canvas.Transform());
        auto& rect = widget.AddComponent<Kiln::RectTransform>();
        rect.SetAnchoredPosition({0, 800 - 100.0f * static_cast<float>(i)});
        rect.SetSizeDelta({600, 60});
        if (i % 2) {
            widget.AddComponent<Kiln::Image>().SetFillAmount(0.6f);
        } else {
            widget.AddComponent<Kiln::TextLabel>().SetText("LEVEL " + std::to_string(i + 1) + "  1234");
        }
    }
}

// The player's stack: 610 teeth, each with two tweens running (a move and a turn), and 280 more tweens
// on burst pieces: 1,500 in all.
void AddStack(Kiln::Engine& engine) {
    auto& world = engine.World();
    for (int i = 0; i < 610; ++i) {
        auto& tooth =
            Solid(world, Kiln::Primitives::Capsule(),
                  {static_cast<float>(i % 10) * 0.5f - 2.5f, 0.3f, static_cast<float>(i / 10) * 0.5f},
                  {0.45f, 0.3f, 0.45f}, {0.97f, 0.96f, 0.92f, 1});
        engine.Tweens().MoveLocal(tooth, tooth.Transform().LocalPosition() + Kiln::Vec3{0, 0, 500}, 1e5f);
        engine.Tweens().RotateLocal(tooth, {0, 36000, 0}, 1e5f);
    }
    for (int i = 0; i < 280; ++i) {
        auto& piece = Solid(world, Kiln::Primitives::Box(), {static_cast<float>(i % 5), 1, 40},
                            {0.2f, 0.3f, 0.4f}, {0.97f, 0.96f, 0.92f, 1});
        engine.Tweens().MoveLocal(piece, {0, 50, 40}, 1e5f);
    }
}

class FullLoad : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State&) override {
        Kiln::EngineSetup setup;
        setup.seed = 1;
        engine = std::make_unique<Kiln::Engine>(std::move(setup));
        engine->Tweens().SetCapacity(1500, 50);
        auto& world = engine->World();
        auto& camera = world.CreateObject("camera");
        camera.Transform().SetPosition({0, 9, -11});
        camera.Transform().SetEulerAngles({35, 0, 0});
        camera.AddComponent<Kiln::Camera>();
        world.CreateObject("sun").AddComponent<Kiln::Light>();
        AddStack(*engine);
        AddLevel(world);
        AddParticles(world);
        AddHud(world);
        engine->RunFrames(30);
    }
    void TearDown(const benchmark::State&) override { engine.reset(); }

    std::unique_ptr<Kiln::Engine> engine;
};

BENCHMARK_F(FullLoad, Gather)(benchmark::State& state) {
    Context& gl = Context::Get();
    if (!gl.renderer) {
        state.SkipWithError("no OpenGL context (run under xvfb-run -a)");
        return;
    }
    int quads = 0;
    long long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine->Frame(Kiln::Engine::HeadlessFrameTime); // tweens move the stack: its matrices are new
        const long long before = KilnTests::AllocationsSoFar();
        state.ResumeTiming();
        const Kiln::DrawList& list = gl.renderer->Gather(engine->World(), engine->Render(), engine->Screen());
        state.PauseTiming();
        allocations += KilnTests::AllocationsSoFar() - before;
        state.ResumeTiming();
        quads = static_cast<int>(list.worldQuads.size() + list.uiQuads.size());
    }
    state.counters["quads"] = quads;
    state.counters["allocsPerFrame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

BENCHMARK_F(FullLoad, GatherAndSubmit)(benchmark::State& state) {
    Context& gl = Context::Get();
    if (!gl.renderer) {
        state.SkipWithError("no OpenGL context (run under xvfb-run -a)");
        return;
    }
    Kiln::RenderStats stats;
    long long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine->Frame(Kiln::Engine::HeadlessFrameTime);
        const long long before = KilnTests::AllocationsSoFar();
        state.ResumeTiming();
        stats = gl.target->Render(*gl.renderer, engine->World(), engine->Render(), engine->Screen());
        state.PauseTiming();
        allocations += KilnTests::AllocationsSoFar() - before;
        glFinish(); // the rasteriser's own work, outside the timing
        state.ResumeTiming();
    }
    state.counters["allocsPerFrame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["instances"] = stats.meshInstances;
}

} // namespace

BENCHMARK_MAIN();
