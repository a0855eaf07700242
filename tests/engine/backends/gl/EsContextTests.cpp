// The same shaders and renderer under an OpenGL ES 3.0 context, the kind a browser gives (WebGL 2):
// the one shader source builds there too, with its ES first lines, and meshes and the sky draw.
#include "RenderFixture.hpp"

#include "backends/gl/GlApi.hpp"

#include <string_view>

namespace {

// OpenGL calls go to whichever context is current, and the other render tests share one. So once
// the second window has been tried, each way out of this test makes the shared context current
// again; otherwise later tests would draw into the wrong one.
TEST(EsContext, TheRendererBuildsItsShadersAndDrawsTheSky) {
    if (!KilnTest::SharedGl::Get().renderer) {
        GTEST_SKIP() << "no OpenGL context (" << KilnTest::SharedGl::Get().error << ")";
    }
    Kiln::DesktopHost es;
    Kiln::WindowOptions options;
    options.visible = false;
    options.width = options.height = 16;
    options.openGlEs = true;
    if (!es.Open(options)) {
        KilnTest::SharedGl::Get().host.MakeCurrent();
        GTEST_SKIP() << "no OpenGL ES 3.0 context here (" << es.LastError() << ")";
    }
    // This query needs a current context, so it also relies on Open having left the new one
    // current.
    const std::string_view version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    EXPECT_NE(version.find("OpenGL ES"), std::string_view::npos) << version;
    {
        Kiln::World world{1};
        Kiln::RenderSettings settings;
        const Kiln::Color bottom{1, 0.5f, 0.25f, 1};
        settings.SkyMaterial().SetColor(Kiln::RenderSettings::SkyBottomColor, bottom);
        world.CreateObject("camera").AddComponent<Kiln::Camera>();
        auto& box = world.CreateObject("box");
        box.Transform().SetPosition({0, 0, 5});
        box.AddComponent<Kiln::MeshFilter>().SetSharedMesh(Kiln::Primitives::Box());
        auto& material = box.AddComponent<Kiln::MeshRenderer>().GetMaterial();
        material.shader = "unlit";
        material.color = {0.2f, 0.6f, 0.9f, 1};
        // Renderer and capture live in this inner block so that they are destroyed before
        // es.Close(), while the context they were made in still exists.
        Kiln::GlRenderer renderer;
        Kiln::OffscreenCapture capture(18, 32);
        const Kiln::RenderStats stats = capture.Render(renderer, world, settings, Kiln::Screen(1080, 1920));
        EXPECT_TRUE(stats.drewCamera);
        const Kiln::CapturedImage image = capture.Read();
        // Column 9 is the middle of the 18 pixel width. Row 0 is the bottom of the sky, and row
        // 16, half of 32, looks straight ahead at the box.
        EXPECT_TRUE(KilnTest::Near(image.Pixel(9, 0), bottom, 2));
        EXPECT_TRUE(KilnTest::Near(image.Pixel(9, 16), material.color, 3))
            << KilnTest::Describe(image.Pixel(9, 16));
    }
    es.Close();
    KilnTest::SharedGl::Get().host.MakeCurrent();
}

} // namespace
