// Resolves the mesh a mesh filter names in content: a primitive name ("Box", "Sphere", ...) or the
// resource path of a mesh file under the content root. Primitives need nothing else; files are read by
// the loader that the asset module installs (it finds the file and hands it to MeshFile::Parse). Each
// file is loaded once: later requests for the same path share the loaded mesh.
#pragma once

#include "render/Mesh.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Kiln {

class MeshLibrary {
public:
    // Gives the mesh stored at a resource path, or null when there is none (a malformed file throws
    // ContentError instead).
    using FileLoader = std::function<std::shared_ptr<const Mesh>(std::string_view path)>;

    void SetFileLoader(FileLoader loader) { _loader = std::move(loader); }

    // The primitive of that name, else the mesh file at that path; null when neither exists. Primitive
    // names take precedence over files of the same name.
    std::shared_ptr<const Mesh> Find(std::string_view name);

    // Forgets loaded files (a content reload); meshes already handed out stay valid.
    void ClearLoaded() { _loaded.clear(); }

private:
    FileLoader _loader;
    std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> _loaded;
};

} // namespace Kiln
