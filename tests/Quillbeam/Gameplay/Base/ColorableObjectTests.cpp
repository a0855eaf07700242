/*
 * Checks reading and writing one colour of a renderer through ColorableObject, on an object with
 * two materials. customMaterialIndex picks the material to write, and customColorProperty can name
 * a property to use in place of the main colour. Reading and writing do not always take the same
 * path: with no named property, reading uses the first material whatever the index is.
 */
#include "Quillbeam/Gameplay/Base/ColorableObject.hpp"
#include "Quillbeam/Support/FlowTestWorld.hpp"
#include "render/MeshRenderer.hpp"
#include "scene/World.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using Quillbeam::Gameplay::Base::ColorableObject;

constexpr Kiln::Color First{0.1f, 0.2f, 0.3f, 1};
constexpr Kiln::Color Second{0.4f, 0.5f, 0.6f, 1};
constexpr Kiln::Color Rim{0.7f, 0.8f, 0.9f, 1};
constexpr Kiln::Color Blue{0, 0, 1, 1};

// A renderer with two materials; the second has a "_RimColor" property.
class ColorableFixture : public ::testing::Test {
protected:
    ColorableFixture() {
        Kiln::SceneObject& object = world.CreateObject("Colourable");
        renderer = &object.AddComponent<Kiln::MeshRenderer>();
        Kiln::Material rimmed("lit", Second);
        rimmed.SetColor("_RimColor", Rim);
        renderer->SetMaterials({Kiln::Material("lit", First), rimmed});
        colorable = &object.AddComponent<ColorableObject>();
        SetRenderer(renderer);
    }
    ~ColorableFixture() override { world.Clear(); }

    // The renderer is a designer setting without a public setter: set it as content loading does.
    void SetRenderer(Kiln::Renderer* value) {
        // The field is addressed by its name as text, so the compiler does not tie this call to a
        // renamed field.
        FlowTesting::SetDeclaredField(*colorable, "_renderer", Kiln::Ref<Kiln::Renderer>(value));
    }
    const Kiln::Material& Material(int index) const { return renderer->Materials()[index]; }

    Kiln::World world{1};
    Kiln::MeshRenderer* renderer = nullptr;
    ColorableObject* colorable = nullptr;
};

TEST_F(ColorableFixture, WithoutARendererReadsBlackAndIgnoresWrites) {
    // Only the component's link is cleared. The mesh renderer stays on the object, so this also
    // shows that the component does not look it up by itself.
    SetRenderer(nullptr);
    EXPECT_EQ(colorable->Color(), Kiln::Colors::Black);
    colorable->SetColor(Blue);
    EXPECT_EQ(Material(0).color, First);
    EXPECT_EQ(Material(1).color, Second);
}

TEST_F(ColorableFixture, AMainColourIsWrittenAtTheIndexButReadFromTheFirstMaterial) {
    colorable->customMaterialIndex = 1;
    colorable->SetColor(Blue);
    EXPECT_EQ(Material(1).color, Blue);
    EXPECT_EQ(Material(0).color, First);
    EXPECT_EQ(colorable->Color(), First);
}

TEST_F(ColorableFixture, ANamedPropertyIsReadAndWrittenWhereTheMaterialHasIt) {
    colorable->customColorProperty = "_RimColor";
    colorable->customMaterialIndex = 1;
    EXPECT_EQ(colorable->Color(), Rim);
    colorable->SetColor(Blue);
    EXPECT_EQ(Material(1).GetColor("_RimColor"), Blue);
    EXPECT_EQ(Material(1).color, Second) << "the main colour is left alone";
    EXPECT_EQ(colorable->Color(), Blue);
}

TEST_F(ColorableFixture, AMissingNamedPropertyFallsBackToTheMainColour) {
    colorable->customColorProperty = "_RimColor";
    colorable->customMaterialIndex = 0; // the first material has no rim colour
    EXPECT_EQ(colorable->Color(), First);
    colorable->SetColor(Blue);
    EXPECT_EQ(Material(0).color, Blue);
    EXPECT_FALSE(Material(0).HasColor("_RimColor")) << "no property is added";
}

TEST_F(ColorableFixture, AnIndexOutsideTheMaterialsIsRefused) {
    colorable->customMaterialIndex = 5;
    // Caught by hand because the message is checked too: it must give the setting's name and the
    // refused value. FAIL is reached only when nothing is thrown.
    try {
        colorable->SetColor(Blue);
        FAIL() << "expected std::out_of_range";
    } catch (const std::out_of_range& error) {
        EXPECT_EQ(std::string(error.what()), "customMaterialIndex: 5");
    }
    // The named property is needed for this check, because a main colour is read from the first
    // material without regard to the index.
    colorable->customColorProperty = "_RimColor";
    EXPECT_THROW(colorable->Color(), std::out_of_range);
}

} // namespace
