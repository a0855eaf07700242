// --debug-draw's names: above each trigger volume of the world (an active, enabled collider with
// isTrigger) a world text gives its object's name, in the trigger boxes' colour, so that a designer
// sees which object a box belongs to. The texts are objects of their own at the world's root, made when
// a trigger first shows and destroyed once it is gone or inactive, and kept above their box. Update runs
// between frames (a safe point); once every trigger has its text it allocates nothing.
#pragma once

#include "core/Bounds.hpp"
#include "scene/Ref.hpp"
#include "scene/World.hpp"

#include <vector>

namespace Varnholt::Tools {

class TriggerNames {
public:
    static constexpr float FontSize = 0.6f;
    static constexpr float Above = 0.5f; // world units over the box's top

    void Update(Kiln::World& world);

private:
    struct Named {
        Kiln::ObjectRef trigger;
        Kiln::ObjectRef text;
        bool seen = false;
    };

    void Visit(Kiln::SceneObject& object, Kiln::World& world);
    void Show(Kiln::SceneObject& trigger, const Kiln::Bounds& box, Kiln::World& world);

    std::vector<Named> _named;
};

} // namespace Varnholt::Tools
