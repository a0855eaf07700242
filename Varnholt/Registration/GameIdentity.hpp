// The game's identity for the engine and the platform: its title, the folder and environment variable of
// its data (the same as ever, so existing saves are found), the browser store's key prefix and the
// attribution app token setting. Every program that plays the game gives it to its engine set-up.
#pragma once

#include "core/ApplicationIdentity.hpp"

namespace Varnholt {

const Kiln::ApplicationIdentity& GameIdentity();

} // namespace Varnholt
