/*
 * Checks how materials keep their colours and who owns them. A material has one main colour and a
 * separate set of colours found by name, and the sky's gradient is read and written through the
 * same names. The renderer tests build a template with a child, copy it into the world and edit
 * one copy, to show that the edits reach neither the other copy nor the template.
 */
#include "render/Material.hpp"
#include "render/MeshRenderer.hpp"
#include "render/RenderSettings.hpp"
#include "render/SpriteRenderer.hpp"

#include <gtest/gtest.h>

namespace {

using Kiln::Color;
using Kiln::Material;
using Kiln::MeshRenderer;

constexpr Color Red{1, 0, 0, 1};
constexpr Color Green{0, 1, 0, 1};
constexpr Color Blue{0, 0, 1, 1};

TEST(Material, NamedColoursAreSetReadAndReportedByName) {
    Material material("unlit", Red);
    EXPECT_EQ(material.shader, "unlit");
    EXPECT_EQ(material.color, Red);
    EXPECT_FALSE(material.HasColor("_Tint"));
    EXPECT_EQ(material.GetColor("_Tint"), Kiln::Colors::Clear); // missing reads clear, and adds nothing
    EXPECT_FALSE(material.HasColor("_Tint"));

    material.SetColor("_Tint", Green);
    material.SetColor("_Rim", Blue);
    // Setting a name again replaces its value, and leaves the other names alone.
    material.SetColor("_Tint", Blue);
    EXPECT_TRUE(material.HasColor("_Tint"));
    EXPECT_EQ(material.GetColor("_Tint"), Blue);
    EXPECT_EQ(material.GetColor("_Rim"), Blue);
    EXPECT_EQ(material.color, Red); // the main colour is not a named property
    // Names are case-sensitive.
    EXPECT_FALSE(material.HasColor("_tint"));
}

TEST(RenderSettings, TheSkyHasItsBottomAndTopColours) {
    Kiln::RenderSettings settings;
    Material& sky = settings.SkyMaterial();
    EXPECT_EQ(sky.shader, "sky");
    ASSERT_TRUE(sky.HasColor("_SkyColor1"));
    ASSERT_TRUE(sky.HasColor("_SkyColor2"));
    sky.SetColor("_SkyColor1", Red);
    // SkyMaterial gives a reference to the settings' own material, so the edit is seen on the next
    // call. Reading through the constant also ties it to the literal name "_SkyColor1".
    EXPECT_EQ(settings.SkyMaterial().GetColor(Kiln::RenderSettings::SkyBottomColor), Red);
}

class RendererCopies : public testing::Test {
protected:
    // Runs after the members below are initialised, so both objects already exist. The second
    // material gets a named colour so that copying has more than main colours to carry over.
    RendererCopies() {
        MeshRenderer& renderer = prefab.AddComponent<MeshRenderer>();
        renderer.SetMaterials({Material("lit", Red), Material("lit", Green)});
        renderer.Materials()[1].SetColor("_Rim", Blue);
        child.AddComponent<Kiln::SpriteRenderer>().SetColor(Green);
    }

    Kiln::World world{1};
    Kiln::SceneObject& prefab = world.CreateTemplate("prefab");
    // Must stay below prefab, whose transform it takes as its parent.
    Kiln::SceneObject& child = world.CreateObject("child", &prefab.Transform());
};

TEST_F(RendererCopies, EachCopyOwnsItsMaterials) {
    Kiln::SceneObject& first = world.Copy(prefab);
    Kiln::SceneObject& second = world.Copy(prefab);
    MeshRenderer& a = *first.GetComponent<MeshRenderer>();
    MeshRenderer& b = *second.GetComponent<MeshRenderer>();
    ASSERT_EQ(a.Materials().size(), 2u);
    EXPECT_EQ(a.Materials()[1].GetColor("_Rim"), Blue);

    // GetMaterial gives the first material in the list by reference, so this changes copy a in
    // place. Red in b and in the prefab then proves that neither shares it.
    a.GetMaterial().color = Blue;
    a.Materials()[1].SetColor("_Rim", Red);
    EXPECT_EQ(b.GetMaterial().color, Red);
    EXPECT_EQ(b.Materials()[1].GetColor("_Rim"), Blue);
    EXPECT_EQ(prefab.GetComponent<MeshRenderer>()->GetMaterial().color, Red);

    // Copying an object brings its children along, with their components and settings.
    auto* sprite = first.Transform().Child(0)->Object().GetComponent<Kiln::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Color(), Green);
}

TEST_F(RendererCopies, GetMaterialAlwaysHasAMaterialToGive) {
    MeshRenderer& empty = world.CreateObject("empty").AddComponent<MeshRenderer>();
    EXPECT_EQ(empty.GetMaterial(), Material{});
    // One material is there after GetMaterial on a renderer that was given none, and SetMaterial
    // then replaces it instead of adding a second.
    EXPECT_EQ(empty.Materials().size(), 1u);
    empty.SetMaterial(Material("unlit", Blue));
    EXPECT_EQ(empty.Materials().size(), 1u);
    EXPECT_EQ(empty.SharedMaterials()[0].shader, "unlit");
}

} // namespace
