// A sprite's name as a component field: a string in content, checked as it is loaded against the sprite
// sheet of the world current on the loading thread (the engine's own while it loads content), so that a
// misspelt name is a content error naming its file, object and field, not a blank quad at run time.
// Empty: no sprite (a plain rectangle).
#pragma once

#include "scene/Json.hpp"

#include <string>

namespace Kiln {

class FieldLoadContext;

struct SpriteName {
    std::string value;
};

void ReadFieldValue(const Json& value, SpriteName& out, FieldLoadContext& context);

} // namespace Kiln
