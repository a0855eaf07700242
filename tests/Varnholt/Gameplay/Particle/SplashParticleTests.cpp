// The colour of the three splash kinds: where each one puts it, and what it leaves alone.
#include "Quillbeam/Support/FlowTestWorld.hpp"
#include "Varnholt/Gameplay/Particle/HardSplashParticle.hpp"
#include "Varnholt/Gameplay/Particle/SoftSplashParticle.hpp"
#include "Varnholt/Gameplay/Particle/SplashParticle.hpp"
#include "particles/ParticleRenderer.hpp"
#include "particles/ParticleSystem.hpp"
#include "scene/World.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Varnholt::Gameplay::Particle::HardSplashParticle;
using Varnholt::Gameplay::Particle::SoftSplashParticle;
using Varnholt::Gameplay::Particle::SplashParticle;

constexpr Kiln::Color Red{1, 0, 0, 1};
// The tint every renderer starts with, so a renderer still grey was left untouched.
constexpr Kiln::Color Grey{0.5f, 0.5f, 0.5f, 1};

class SplashFixture : public ::testing::Test {
protected:
    // Clears the objects in the destructor's body, while the fixture's world is still whole.
    ~SplashFixture() override { world.Clear(); }

    // A particle system with its own renderer (material tinted grey) on a new object.
    Kiln::ParticleSystem& System(const std::string& name, Kiln::Transform* parent = nullptr) {
        Kiln::SceneObject& object = world.CreateObject(name, parent);
        auto& system = object.AddComponent<Kiln::ParticleSystem>();
        // Kept from starting by itself, so that a playing system is the work of the splash's Play.
        system.playOnAwake = false;
        system.maxParticles = 4;
        object.AddComponent<Kiln::ParticleRenderer>().SetMaterial(Kiln::Material("unlit", Grey));
        return system;
    }
    static Kiln::Color Tint(const Kiln::ParticleSystem& system) {
        return system.Renderer()->GetMaterial().color;
    }

    Kiln::World world{1};
};

TEST_F(SplashFixture, AHardSplashTintsOnlyItsOwnRenderer) {
    Kiln::ParticleSystem& main = System("Hard");
    Kiln::ParticleSystem& sub = System("Droplets", &main.Transform());
    main.subEmitters.push_back({&sub});
    Kiln::ParticleSystem& neighbour = System("Neighbour");
    auto& splash = main.Object().AddComponent<HardSplashParticle>();
    // The neighbour has the same kind of splash and a material built from the same values. It
    // stays grey only if setting a colour changes one renderer's material and not a shared one.
    neighbour.Object().AddComponent<HardSplashParticle>();

    splash.SetColor(Red);
    EXPECT_EQ(splash.Color(), Red);
    EXPECT_EQ(Tint(main), Red);
    EXPECT_EQ(Tint(sub), Grey) << "a hard splash leaves its sub-emitters alone";
    EXPECT_EQ(Tint(neighbour), Grey) << "materials are each renderer's own";
    splash.Play();
    EXPECT_TRUE(main.IsPlaying());
}

TEST_F(SplashFixture, ASoftSplashAlsoTintsItsFirstSubEmitter) {
    Kiln::ParticleSystem& main = System("Soft");
    Kiln::ParticleSystem& first = System("Droplets", &main.Transform());
    Kiln::ParticleSystem& second = System("Mist", &main.Transform());
    // The order matters: only the entry at index 0 takes the splash's colour, so Droplets turns
    // red and Mist stays grey.
    main.subEmitters = {{&first}, {&second}};
    auto& splash = main.Object().AddComponent<SoftSplashParticle>();

    splash.SetColor(Red);
    EXPECT_EQ(splash.Color(), Red);
    EXPECT_EQ(Tint(main), Red);
    EXPECT_EQ(Tint(first), Red);
    EXPECT_EQ(Tint(second), Grey);
    splash.Play();
    EXPECT_TRUE(main.IsPlaying());
}

// With an empty list there is no first sub-emitter to tint, and the splash must still colour its
// own renderer.
TEST_F(SplashFixture, ASoftSplashWithoutSubEmittersTintsItself) {
    Kiln::ParticleSystem& main = System("Soft");
    auto& splash = main.Object().AddComponent<SoftSplashParticle>();
    splash.SetColor(Red);
    EXPECT_EQ(Tint(main), Red);
}

TEST_F(SplashFixture, ASplashRecoloursItsChildGradientsAndKeepsTheirFade) {
    Kiln::ParticleSystem& main = System("Splash");
    Kiln::ParticleSystem& child = System("Child", &main.Transform());
    Kiln::ParticleSystem& unlisted = System("Unlisted", &main.Transform());
    // Three colour keys at times 0, 0.5 and 1, and an alpha that falls from 1 at the start to 0 at
    // the end.
    const Kiln::Gradient designed{{{{0, 1, 0, 1}, 0}, {{0, 0, 1, 1}, 0.5f}, {{1, 1, 1, 1}, 1}},
                                  {{1, 0}, {0, 1}}};
    child.colorOverLifetime = {true, designed};
    unlisted.colorOverLifetime = {true, designed};
    auto& splash = main.Object().AddComponent<SplashParticle>();
    // The splash recolours the systems in this list, not whatever hangs below it: Unlisted is a
    // child too but is left out here. The list has to be filled before SetColor, which goes
    // through it.
    FlowTesting::SetDeclaredField(splash, "_childParticles",
                                  std::vector<Kiln::Ref<Kiln::ParticleSystem>>{&child});

    splash.SetColor(Red);
    EXPECT_EQ(splash.Color(), Red);
    const Kiln::Gradient& result = child.colorOverLifetime.color;
    ASSERT_EQ(result.colorKeys.size(), 3u);
    // The number of colour keys stays at three, but each becomes red at time 0, so the gradient
    // has one colour over its whole length.
    for (const Kiln::GradientColorKey& key : result.colorKeys) {
        EXPECT_EQ(key.color, Red);
        EXPECT_EQ(key.time, 0);
    }
    EXPECT_EQ(result.alphaKeys, designed.alphaKeys);
    EXPECT_TRUE(child.colorOverLifetime.enabled);
    // Red comes from the new keys and the alpha of 0.5 from the old fade, halfway between 1 and 0.
    const Kiln::Color halfway = result.Evaluate(0.5f);
    EXPECT_FLOAT_EQ(halfway.r, 1);
    EXPECT_FLOAT_EQ(halfway.g, 0);
    EXPECT_FLOAT_EQ(halfway.a, 0.5f);
    EXPECT_EQ(unlisted.colorOverLifetime.color, designed);
    EXPECT_EQ(Tint(main), Grey) << "only the gradients carry the colour";
}

// With no child systems listed there is no gradient to change: the colour is stored and can be
// read back, but the splash's own renderer stays grey.
TEST_F(SplashFixture, ASplashWithoutChildrenOnlyKeepsTheColour) {
    Kiln::ParticleSystem& main = System("Splash");
    auto& splash = main.Object().AddComponent<SplashParticle>();
    splash.SetColor(Red);
    EXPECT_EQ(splash.Color(), Red);
    EXPECT_EQ(Tint(main), Grey);
    splash.Play();
    EXPECT_TRUE(main.IsPlaying());
}

} // namespace
