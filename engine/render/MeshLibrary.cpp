/*
 * Looks a mesh up among the primitives, then the loaded files, then through the loader.
 */
#include "render/MeshLibrary.hpp"

#include "render/Primitives.hpp"

namespace Kiln {

std::shared_ptr<const Mesh> MeshLibrary::Find(std::string_view name) {
    if (auto primitive = Primitives::Find(name)) {
        return primitive;
    }
    if (const auto it = _loaded.find(name); it != _loaded.end()) {
        return it->second;
    }
    if (!_loader) {
        return nullptr;
    }
    auto mesh = _loader(name);
    // A null result is not stored, so a later request asks the loader again.
    if (mesh) {
        _loaded.emplace(std::string(name), mesh);
    }
    return mesh;
}

} // namespace Kiln
