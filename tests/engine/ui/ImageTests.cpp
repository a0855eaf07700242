/*
 * Checks that an image's fill amount ends up between 0 and 1, whether it is set in code or loaded
 * from JSON.
 */
#include "ui/Image.hpp"

#include "scene/FieldJson.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Image, FillAmountStaysWithinZeroAndOne) {
    // Pairs of the value given and the value expected back. NaN needs its own rule, since it fails
    // every ordered comparison and can slip through a plain clamp; here it must read as 0.
    const float cases[][2] = {{0.5f, 0.5f}, {1.7f, 1}, {-0.2f, 0}, {0, 0}, {1, 1}, {INFINITY, 1}, {NAN, 0}};
    Kiln::World world{1};
    auto& image = world.CreateObject("fill").AddComponent<Kiln::Image>();
    EXPECT_EQ(image.FillAmount(), 1); // a new image is shown whole
    for (const auto& [given, shown] : cases) {
        image.SetFillAmount(given);
        EXPECT_EQ(image.FillAmount(), shown) << "given " << given;
    }
}

// Resolves no reference at all, which is enough because the loaded fields are a number and an enum
// name.
class NoReferences : public Kiln::FieldLoadContext {
public:
    Kiln::SceneObject* FindObject(std::string_view) override { return nullptr; }
    Kiln::SceneObject* LoadTemplate(std::string_view) override { return nullptr; }
    std::shared_ptr<void> LoadAsset(std::string_view, std::type_index) override { return nullptr; }
};

TEST(Image, FillAmountFromContentReadsClampedToo) {
    Kiln::World world{1};
    auto& image = world.CreateObject("fill").AddComponent<Kiln::Image>();
    NoReferences context;
    Kiln::LoadDeclaredFields(image, Kiln::Json::parse(R"({"fillAmount": 3, "fillMethod": "Radial"})"),
                             context);
    EXPECT_EQ(image.FillAmount(), 1);
    EXPECT_EQ(image.FillMethod(), Kiln::FillMethod::Radial);
}

} // namespace
