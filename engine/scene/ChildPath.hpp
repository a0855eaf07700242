// Reaching an object below another by the names on the way down, as content and animation clips name
// them: "Panel/Sign" is the child "Sign" of the child "Panel".
#pragma once

#include "scene/SceneObject.hpp"

#include <string_view>

namespace Kiln {

// The object at `path` below `root` (names separated by '/'; "" is the root itself), or null. Where two
// children share a name, the first is taken.
SceneObject* FindChildAtPath(SceneObject& root, std::string_view path);

} // namespace Kiln
