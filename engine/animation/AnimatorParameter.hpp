// One named parameter of an animation controller: its kind, its latest value, when it was last set and
// how many times it has been set.
#pragma once

#include <cstdint>
#include <string>

namespace Kiln {

struct AnimatorParameter {
    enum class Kind { Trigger, Bool, Float, Integer };

    std::string name;
    std::uint32_t hash = 0; // AnimatorParameterId::Hash of the name
    Kind kind = Kind::Float;
    bool flag = false; // a flag's value, or whether a trigger is set and not yet reset
    float number = 0;
    int integer = 0;
    double time = 0; // world time of the latest set
    int count = 0;   // sets so far; for a trigger, the times it has fired
};

} // namespace Kiln
