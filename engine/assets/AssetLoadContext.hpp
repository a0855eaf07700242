// What an asset file's fields can refer to: other assets (through the cache) and templates (through the
// world's template library). Scene objects are out of reach: an asset outlives every scene.
#pragma once

#include "scene/FieldJson.hpp"

namespace Kiln {

class AssetCache;

class AssetLoadContext final : public FieldLoadContext {
public:
    AssetLoadContext(AssetCache& assets, std::string fileName);

    SceneObject* FindObject(std::string_view id) override;
    SceneObject* LoadTemplate(std::string_view path) override;
    std::shared_ptr<void> LoadAsset(std::string_view path, std::type_index type) override;

private:
    AssetCache& _assets;
};

} // namespace Kiln
