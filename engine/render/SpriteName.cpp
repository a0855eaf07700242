/*
 * Reads a sprite's name from JSON as a plain string, looks it up in the current world's sprite
 * sheet, and reports an unknown name together with those the sheet holds.
 */
#include "render/SpriteName.hpp"

#include "render/SpriteSheet.hpp"
#include "scene/CurrentWorld.hpp"
#include "scene/FieldJson.hpp"

namespace Kiln {
namespace {

std::string KnownNames(const SpriteSheet& sheet) {
    std::string names;
    for (const Sprite& sprite : sheet.Sprites()) {
        names += (names.empty() ? "" : ", ") + std::string(sprite.name);
    }
    return names.empty() ? "none" : names;
}

} // namespace

void ReadFieldValue(const Json& value, SpriteName& out, FieldLoadContext& context) {
    std::string name;
    ReadFieldValue(value, name, context);
    // An empty name skips the lookup, so it loads even in a world without a sheet.
    if (!name.empty()) {
        const SpriteSheet* sheet = CurrentWorld::System<SpriteSheet>();
        if (!sheet || !sheet->Find(name)) {
            context.Fail("unknown sprite \"" + name +
                         "\" (the sprites are: " + (sheet ? KnownNames(*sheet) : std::string("none")) + ")");
        }
    }
    out.value = std::move(name);
}

} // namespace Kiln
