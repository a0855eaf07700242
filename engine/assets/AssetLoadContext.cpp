/*
 * Resolves the references met while one asset file's fields are loaded: assets go back into the
 * same cache, in the middle of its outer load, and templates go to the library connected to it. A
 * ContentError from either is passed on through Fail, so the message also tells which file held
 * the reference.
 */
#include "assets/AssetLoadContext.hpp"

#include "assets/AssetCache.hpp"
#include "assets/TemplateLibrary.hpp"

namespace Kiln {

AssetLoadContext::AssetLoadContext(AssetCache& assets, std::string fileName) : _assets(assets) {
    file = std::move(fileName);
}

SceneObject* AssetLoadContext::FindObject(std::string_view id) {
    Fail("an asset cannot refer to the scene object \"" + std::string(id) +
         "\"; refer to a template by {\"template\": path}");
}

SceneObject* AssetLoadContext::LoadTemplate(std::string_view path) {
    TemplateLibrary* templates = _assets.Templates();
    if (!templates) {
        Fail("no template library is connected to the asset cache, so \"" + std::string(path) +
             "\" cannot be loaded");
    }
    try {
        return templates->Load(path);
    } catch (const ContentError& error) {
        Fail(error.what());
    }
}

std::shared_ptr<void> AssetLoadContext::LoadAsset(std::string_view path, std::type_index type) {
    try {
        return _assets.Load(path, type);
    } catch (const ContentError& error) {
        Fail(error.what());
    }
}

} // namespace Kiln
