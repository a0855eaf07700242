// The sprite sheet an application hands the engine, and sprite names in content checked against it.
#include "render/SpriteName.hpp"
#include "render/SpriteSheet.hpp"
#include "scene/CurrentWorld.hpp"
#include "scene/FieldJson.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Four pixels wide, two high, four bytes each: 32 bytes. The tests depend on this length, not on
// the colours.
constexpr std::uint8_t Pixels[4 * 2 * 4] = {};

// Deliberately not in alphabetical order, so that the sorted listing checked below differs from
// the order given.
const Kiln::Sprite Sprites[] = {{"hand", Kiln::SpriteShape::Region, 0, {0, 0, 2, 2}},
                                {"button", Kiln::SpriteShape::RoundedRectangle, 0.45f, {}},
                                {"circle", Kiln::SpriteShape::Disc, 0, {}}};

TEST(SpriteSheetTest, FindsEverySpriteByNameAndNoOther) {
    const Kiln::SpriteSheet sheet(4, 2, Pixels, Sprites);
    for (const Kiln::Sprite& sprite : Sprites) {
        const Kiln::Sprite* found = sheet.Find(sprite.name);
        ASSERT_NE(found, nullptr) << sprite.name;
        EXPECT_EQ(found->shape, sprite.shape);
        EXPECT_EQ(found->region, sprite.region);
    }
    // A prefix of "hand" must not match: names are compared whole.
    EXPECT_EQ(sheet.Find("han"), nullptr);
    EXPECT_EQ(sheet.Find(""), nullptr);
    EXPECT_EQ(Kiln::SpriteSheet().Find("hand"), nullptr);
    ASSERT_EQ(sheet.Sprites().size(), 3u);
    EXPECT_EQ(sheet.Sprites().front().name, "button") << "listed by name";
}

TEST(SpriteSheetTest, RefusesPicturesAndRegionsThatDoNotFit) {
    // The region runs from x = 2 to x = 5 in a picture only 4 wide.
    const Kiln::Sprite outside[] = {{"wide", Kiln::SpriteShape::Region, 0, {2, 0, 5, 2}}};
    // This one lies inside the picture but runs from x = 1 to x = 1, so it has no width.
    const Kiln::Sprite empty[] = {{"flat", Kiln::SpriteShape::Region, 0, {1, 1, 1, 2}}};
    const Kiln::Sprite twice[] = {{"a", Kiln::SpriteShape::Disc, 0, {}},
                                  {"a", Kiln::SpriteShape::Disc, 0, {}}};
    const Kiln::Sprite unnamed[] = {{"", Kiln::SpriteShape::Disc, 0, {}}};
    // Half of the 32 bytes that a 4 by 2 picture needs.
    EXPECT_THROW(Kiln::SpriteSheet(4, 2, std::span(Pixels).first(16), Sprites), std::invalid_argument);
    EXPECT_THROW(Kiln::SpriteSheet(4, 2, Pixels, outside), std::invalid_argument);
    EXPECT_THROW(Kiln::SpriteSheet(4, 2, Pixels, empty), std::invalid_argument);
    EXPECT_THROW(Kiln::SpriteSheet(4, 2, Pixels, twice), std::invalid_argument);
    EXPECT_THROW(Kiln::SpriteSheet(4, 2, Pixels, unnamed), std::invalid_argument);
}

// Resolves nothing: sprite names are looked up in the world's sheet, so these tests need no
// objects, templates or assets from the context.
class NoReferences : public Kiln::FieldLoadContext {
public:
    Kiln::SceneObject* FindObject(std::string_view) override { return nullptr; }
    Kiln::SceneObject* LoadTemplate(std::string_view) override { return nullptr; }
    std::shared_ptr<void> LoadAsset(std::string_view, std::type_index) override { return nullptr; }
};

class SpriteNameTest : public testing::Test {
protected:
    // The three context strings are the ones the error message is expected to repeat. The body
    // runs after all members are built, so the world is given a finished sheet.
    SpriteNameTest() {
        context.file = "Scenes/Game.json";
        context.object = "Hint Panel/Hand";
        context.field = "Image.sprite";
        world.SetSystem<Kiln::SpriteSheet>(&sheet);
    }

    std::string Load(const Kiln::Json& value) {
        // SpriteName is read without being handed a world, so the sheet is found through the
        // current one. The scope ends with this function, also when the read throws.
        const Kiln::CurrentWorld::Scope current(world);
        Kiln::SpriteName name;
        Kiln::ReadFieldValue(value, name, context);
        return name.value;
    }

    Kiln::World world{1};
    Kiln::SpriteSheet sheet{4, 2, Pixels, Sprites};
    NoReferences context;
};

TEST_F(SpriteNameTest, ANameOfTheCurrentWorldsSheetOrNoneLoads) {
    EXPECT_EQ(Load("hand"), "hand");
    EXPECT_EQ(Load("circle"), "circle");
    // The sheet itself finds nothing under an empty name, so loading has to accept "no sprite" as
    // a case of its own.
    EXPECT_EQ(Load(""), "") << "no sprite: a plain rectangle";
}

TEST_F(SpriteNameTest, AnUnknownNameIsAContentErrorNamingFileObjectFieldAndTheKnownNames) {
    try {
        Load("hnad");
        // FAIL leaves the test at once, so the two checks at the end run only after the expected
        // error.
        FAIL() << "an unknown sprite loaded";
    } catch (const Kiln::ContentError& error) {
        const std::string message = error.what();
        // The message is searched piece by piece, which leaves the wording between the pieces
        // free. The known names are expected in sorted order.
        for (const char* part : {"Scenes/Game.json", "Hint Panel/Hand", "Image.sprite",
                                 "unknown sprite \"hnad\"", "button, circle, hand"}) {
            EXPECT_NE(message.find(part), std::string::npos) << message << "\nlacks: " << part;
        }
    }
    EXPECT_THROW(Load(3), Kiln::ContentError) << "a sprite is named by a string";
    // "hand" is a name the sheet knows, so this failure can come only from the missing sheet. The
    // fixture is built anew for each test, so the null stays here.
    world.SetSystem<Kiln::SpriteSheet>(nullptr);
    EXPECT_THROW(Load("hand"), Kiln::ContentError) << "a world without a sheet knows no sprite";
}

} // namespace
