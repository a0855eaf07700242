/*
 * Forwards each call to the tween system, which holds the sequence's state and checks that it is
 * still live. Without a system, as after default construction, calls do nothing and IsActive is
 * false.
 */
#include "tween/Sequence.hpp"

#include "tween/TweenSystem.hpp"

namespace Kiln {

Sequence& Sequence::Join(TweenHandle tween) {
    if (_system) {
        _system->Join(*this, tween);
    }
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback) {
    if (_system) {
        _system->SetOnComplete(*this, std::move(callback));
    }
    return *this;
}

void Sequence::Stop() const {
    if (_system) {
        _system->Stop(*this);
    }
}

bool Sequence::IsActive() const {
    return _system && _system->IsActive(*this);
}

} // namespace Kiln
