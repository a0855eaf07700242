/*
 * Looks camera states up by name in an asset cache, joining folder and name unchanged, so "Idle"
 * is loaded as "Camera States/Idle".
 */
#include "Quillbeam/Data/CameraStateData.hpp"

#include "assets/AssetCache.hpp"
#include "assets/ConfigAssets.hpp"

namespace Quillbeam::Data {

std::shared_ptr<CameraStateData> CameraStateData::FromName(Kiln::AssetCache& assets,
                                                           std::string_view fileName) {
    return assets.Load<CameraStateData>(std::string(ResourceFolder) + std::string(fileName));
}

std::shared_ptr<CameraStateData> CameraStateData::FromName(std::string_view fileName) {
    const Kiln::ConfigAssets* configs = Kiln::ConfigAssets::OfCurrentWorld();
    // A world without a configuration, or a configuration without a source, gives null before a
    // load is tried.
    Kiln::AssetCache* assets = configs ? configs->Source() : nullptr;
    return assets ? FromName(*assets, fileName) : nullptr;
}

} // namespace Quillbeam::Data
