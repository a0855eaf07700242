/*
 * Registers the navigation components and a loader that turns a content path into parsed walkable
 * triangles. The loader shares one map of finished meshes across its calls, so a repeated path
 * returns the same object.
 */
#include "Quillbeam/Registration/RegisterControllers.hpp"

#include "assets/ContentFormat.hpp"
#include "assets/ContentRoot.hpp"
#include "navigation/NavMeshFile.hpp"
#include "navigation/NavigationComponents.hpp"

#include <map>
#include <memory>
#include <string>

namespace Quillbeam {

void RegisterControllers(Kiln::ComponentRegistry& registry, Kiln::AssetCache& assets) {
    Kiln::RegisterNavigationComponents(registry);
    auto loaded =
        std::make_shared<std::map<std::string, std::shared_ptr<Kiln::WalkableTriangles>, std::less<>>>();
    // The loader holds assets by reference and shares ownership of the map, which therefore
    // outlives this function.
    assets.RegisterLoader(
        typeid(Kiln::WalkableTriangles), [&assets, loaded](std::string_view path) -> std::shared_ptr<void> {
            if (const auto found = loaded->find(path); found != loaded->end()) {
                return found->second;
            }
            const auto text = assets.Root().ReadText(path, Kiln::ContentRoot::DataExtension);
            // A missing file is not remembered, so a later request for the path tries the read
            // again.
            if (!text) {
                return nullptr;
            }
            const std::string file = Kiln::ContentRoot::DisplayName(path, Kiln::ContentRoot::DataExtension);
            auto triangles = std::make_shared<Kiln::WalkableTriangles>(
                Kiln::NavMeshFile::Parse(Kiln::ContentFormat::Parse(*text, file), file));
            // Stored only after parsing succeeded; an exception from Parse leaves no entry behind.
            loaded->emplace(std::string(path), triangles);
            return triangles;
        });
}

} // namespace Quillbeam
