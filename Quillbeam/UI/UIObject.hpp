// The common base of every panel and widget of the heads-up display. It carries nothing of its own: it
// lets the managers hold "some piece of UI" and switch it on and off through its scene object.
#pragma once

#include "runtime/Behaviour.hpp"

namespace Quillbeam::UI {

class UIObject : public Kiln::Behaviour {};

} // namespace Quillbeam::UI
