// A particle system is made from templates (pools copy them) and from content: every setting must be a
// declared field, so that both carry it.
#include "ParticleTestWorld.hpp"

#include "particles/ParticleRenderer.hpp"
#include "scene/FieldJson.hpp"

#include <gtest/gtest.h>

namespace {

using Kiln::ParticleSystem;

// Answers every object, template and asset lookup with null. That is enough for content whose only
// reference is itself null, as in the load test below.
class NoReferences : public Kiln::FieldLoadContext {
public:
    Kiln::SceneObject* FindObject(std::string_view) override { return nullptr; }
    Kiln::SceneObject* LoadTemplate(std::string_view) override { return nullptr; }
    std::shared_ptr<void> LoadAsset(std::string_view, std::type_index) override { return nullptr; }
};

// Sets the fields on a template, copies it and reads them back from the copy, so a setting that
// the copy drops shows up as a mismatch here.
TEST(ParticleSystemFields, ACopyOfATemplateKeepsEverySettingAndPointsAtItsOwnSubSystem) {
    KilnTests::ParticleTestWorld w;
    Kiln::SceneObject& root = w.world.CreateTemplate("splash");
    // Parented to the root so that copying the root brings it along; the check on the copy's child
    // 0 relies on this.
    Kiln::SceneObject& drops = w.world.CreateObject("drops", &root.Transform());
    auto& main = root.AddComponent<ParticleSystem>();
    auto& sub = drops.AddComponent<ParticleSystem>();
    root.AddComponent<Kiln::ParticleRenderer>().GetMaterial().color = {0, 1, 0, 1};
    main.duration = 0.75f;
    main.loop = false;
    main.startLifetime = 0.4f;
    main.startColor = {1, 0, 0, 1};
    main.simulationSpace = ParticleSystem::SimulationSpace::World;
    main.maxParticles = 12;
    main.emission.bursts = {{0.0f, 9}};
    main.shape = {Kiln::ParticleShape::Kind::Sphere, 0.5f, 0.0f};
    main.colorOverLifetime.enabled = true;
    main.colorOverLifetime.color.SetKeys({{{0, 0, 1, 1}, 0.0f}}, {{1, 0}, {0, 1}});
    // The reference points inside the copied hierarchy, which is the case where the copy has to
    // redirect it instead of taking it over as it is.
    main.subEmitters = {{Kiln::Ref<ParticleSystem>(&sub), Kiln::SubEmitter::Trigger::Death, 3}};

    Kiln::SceneObject& copy = w.world.Copy(root);
    auto* copied = copy.GetComponent<ParticleSystem>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->duration, 0.75f);
    EXPECT_FALSE(copied->loop);
    EXPECT_EQ(copied->startLifetime, 0.4f);
    EXPECT_EQ(copied->startColor, main.startColor);
    EXPECT_EQ(copied->simulationSpace, ParticleSystem::SimulationSpace::World);
    EXPECT_EQ(copied->maxParticles, 12);
    // Asserted, not just expected, because the next line indexes the first burst and an empty list
    // must end the test before that.
    ASSERT_EQ(copied->emission.bursts.size(), 1u);
    EXPECT_EQ(copied->emission.bursts[0].count, 9);
    EXPECT_EQ(copied->shape.kind, Kiln::ParticleShape::Kind::Sphere);
    EXPECT_EQ(copied->colorOverLifetime.color, main.colorOverLifetime.color);
    ASSERT_EQ(copied->subEmitters.size(), 1u);
    // Compared with the component on the copy's own child. A reference carried over unchanged
    // would still name the template's sub-system, and each copy would then emit into that shared
    // one.
    EXPECT_EQ(copied->subEmitters[0].system.Get(),
              copy.Transform().Child(0)->Object().GetComponent<ParticleSystem>());
    EXPECT_EQ(copied->subEmitters[0].count, 3);
    ASSERT_NE(copied->Renderer(), nullptr);
    EXPECT_EQ(copied->Renderer()->GetMaterial().color, (Kiln::Color{0, 1, 0, 1}));

    // The copy has room for its own maximum and starts empty.
    copied->Emit(20);
    // Of the 20 asked for, only 12 fit under the copied maxParticles. The template's count staying
    // at 0 shows that the two do not share particles.
    EXPECT_EQ(copied->ParticleCount(), 12);
    EXPECT_EQ(main.ParticleCount(), 0);
}

// Enum values are written by name, and nested settings, lists and gradients as nested JSON, all
// loaded through the same declared fields.
TEST(ParticleSystemFields, LoadFromContentByName) {
    KilnTests::ParticleTestWorld w;
    auto& system = w.AddSystem("confetti");
    NoReferences context;
    Kiln::LoadDeclaredFields(system, Kiln::Json::parse(R"({
        "duration": 2, "loop": false, "startLifetime": 1.5, "simulationSpace": "World",
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 40}]},
        "shape": {"kind": "Sphere", "radius": 2},
        "colorOverLifetime": {"enabled": true,
                              "color": {"colorKeys": [{"color": [1, 0, 0, 1], "time": 0}],
                                        "alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 0, "time": 1}]}},
        "subEmitters": [{"system": null, "trigger": "Birth", "count": 2}]
    })"),
                             context);
    EXPECT_EQ(system.duration, 2.0f);
    EXPECT_EQ(system.simulationSpace, ParticleSystem::SimulationSpace::World);
    EXPECT_EQ(system.emission.bursts[0].count, 40);
    EXPECT_EQ(system.shape.kind, Kiln::ParticleShape::Kind::Sphere);
    // The alpha keys run from 1 at time 0 to 0 at time 1, so halfway gives 0.5; this shows that
    // both keys were loaded and are blended.
    EXPECT_FLOAT_EQ(system.colorOverLifetime.color.Evaluate(0.5f).a, 0.5f);
    EXPECT_EQ(system.subEmitters[0].trigger, Kiln::SubEmitter::Trigger::Birth);

    // A name that is no known shape kind must raise an error, so that a typing mistake in content
    // is noticed instead of silently leaving the earlier shape in place.
    EXPECT_THROW(
        Kiln::LoadDeclaredFields(system, Kiln::Json::parse(R"({"shape": {"kind": "Box"}})"), context),
        Kiln::ContentError);
}

} // namespace
