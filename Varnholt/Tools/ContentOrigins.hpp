// Which content file an object of the loaded content came from, and its path of names there, so that
// every problem can be reported where a designer fixes it. Scene objects come from the scene file;
// template roots are found by following every {"template": path} in the files read (the scene, the
// configuration and, in turn, each template), and their descendants belong to their file.
#pragma once

#include "assets/TemplateLibrary.hpp"
#include "scene/FieldJson.hpp"
#include "scene/World.hpp"

#include <map>
#include <set>
#include <string>

namespace Kiln {
class ContentRoot;
}

namespace Varnholt::Tools {

class ContentOrigins {
public:
    explicit ContentOrigins(std::string sceneFile) : _sceneFile(std::move(sceneFile)) {}

    // Loads every template named in `document` (and, in turn, in their own files) and remembers their
    // files. Content errors of a template propagate (Kiln::ContentError).
    void Follow(const Kiln::Json& document, Kiln::TemplateLibrary& templates, const Kiln::ContentRoot& root);

    // "Templates/Level 1.json", or the scene file for scene objects.
    std::string FileOf(const Kiln::SceneObject& object) const;
    // The names from the file's root object down to this one: "Level 1/Gates/Gate A".
    static std::string PathOf(const Kiln::SceneObject& object);
    // The resource path of a template root, or empty.
    std::string TemplatePathOf(const Kiln::SceneObject& root) const;

private:
    static void CollectTemplatePaths(const Kiln::Json& value, std::set<std::string>& paths);
    static const Kiln::SceneObject& RootOf(const Kiln::SceneObject& object);

    std::string _sceneFile;
    std::map<const Kiln::SceneObject*, std::string> _templateFiles;
    std::set<std::string> _followed;
};

} // namespace Varnholt::Tools
