// The animation controller of a scene object: named triggers, flags, numbers and integers that game code
// sets, and that tests (and later a renderer, as simple procedural motion) read back.
//
// It keeps only the latest state of each parameter: its value, the world time of its latest set and how
// many times it has been set (for a trigger, how often it fired). Nothing grows with time, because
// hundreds of objects set a number every frame. Parameters live in a small flat list searched by name;
// a name is copied into the list once, at its first set, and every later set compares string views, so
// setting a known parameter never allocates.
//
// A parameter's kind is fixed by its first set. Setting it later as another kind logs a warning and
// changes nothing; reading it as another kind, or reading a name never set, gives the default value
// (false, 0). Switching the component off (SetEnabled(false)) tells a renderer to stop animating; the
// parameters still take values while it is off.
#pragma once

#include "animation/AnimatorParameter.hpp"
#include "scene/World.hpp"

#include <optional>
#include <string_view>
#include <vector>

namespace Kiln {

class Animator : public Component {
public:
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    int TriggerCount(std::string_view name) const;

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    // World time of the latest set of the parameter, of whatever kind; none if it was never set.
    std::optional<double> LastSetTime(std::string_view name) const;
    const AnimatorParameter* FindParameter(std::string_view name) const;
    const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }

private:
    // The parameter to write, added at its first set; null (after a warning) when the kind differs.
    AnimatorParameter* Prepare(std::string_view name, AnimatorParameter::Kind kind);
    const AnimatorParameter* FindOfKind(std::string_view name, AnimatorParameter::Kind kind) const;

    std::vector<AnimatorParameter> _parameters;
};

} // namespace Kiln
