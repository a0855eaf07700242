/*
 * Walks the hierarchy one name at a time, looking only at direct children and stopping with null
 * at the first name that none of them carries.
 */
#include "scene/ChildPath.hpp"

#include "scene/Transform.hpp"

namespace Kiln {

SceneObject* FindChildAtPath(SceneObject& root, std::string_view path) {
    SceneObject* current = &root;
    while (!path.empty() && current) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        SceneObject* next = nullptr;
        for (Transform* child : current->Transform().Children()) {
            if (child->Object().Name() == name) {
                next = &child->Object();
                break;
            }
        }
        current = next;
        // "Panel/Sign" leaves "Sign"; "Panel/" leaves nothing, so it finds Panel itself.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current;
}

} // namespace Kiln
