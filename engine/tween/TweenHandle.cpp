/*
 * Passes each call to the tween system; a handle without one does nothing and reads as inactive.
 */
#include "tween/TweenHandle.hpp"

#include "tween/TweenSystem.hpp"

namespace Kiln {

void TweenHandle::Stop() const {
    if (_system) {
        _system->Stop(*this);
    }
}

bool TweenHandle::IsActive() const {
    return _system && _system->IsActive(*this);
}

} // namespace Kiln
