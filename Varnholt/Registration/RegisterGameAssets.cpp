/*
 * Makes the camera-state and game-configuration record kinds known to the asset cache it is given.
 */
#include "Varnholt/Registration/RegisterGameAssets.hpp"

#include "Quillbeam/Data/CameraStateData.hpp"
#include "Varnholt/Data/GameData.hpp"

namespace Varnholt {

void RegisterGameAssets(Kiln::AssetCache& assets) {
    assets.RegisterKind<Quillbeam::Data::CameraStateData>();
    assets.RegisterKind<Data::GameData>();
}

} // namespace Varnholt
