// One named parameter of an animation controller: its kind, its latest value, when it was last set and
// how many times it has been set. Its name is copied once, at the first set, unless the id was a
// constant: then the constant's own text is viewed (hundreds of controllers may make their first sets in
// one frame).
#pragma once

#include "animation/AnimatorParameterId.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace Kiln {

struct AnimatorParameter {
    enum class Kind : std::uint8_t { Trigger, Bool, Float, Integer };

    // The name of its first set: the constant's own text where that id was a constant, else a copy.
    std::string_view Name() const {
        return _viewsConstant ? std::string_view(_constantName, _constantLength)
                              : std::string_view(_copiedName);
    }
    void SetName(const AnimatorParameterId& id) {
        _viewsConstant = id.isConstant;
        if (id.isConstant) {
            _constantName = id.name.data();
            _constantLength = static_cast<std::uint32_t>(id.name.size());
        } else {
            _copiedName = id.name;
        }
    }

    // Laid out so that the view of a constant name costs no room beyond the copy's string.
    double time = 0;        // world time of the latest set
    std::uint32_t hash = 0; // AnimatorParameterId::Hash of the name
    float number = 0;
    int integer = 0;
    int count = 0; // sets so far; for a trigger, the times it has fired
    Kind kind = Kind::Float;
    bool flag = false; // a flag's value, or whether a trigger is set and not yet reset

private:
    bool _viewsConstant = false;
    std::uint32_t _constantLength = 0;
    std::string _copiedName;
    const char* _constantName = nullptr;
};

} // namespace Kiln
