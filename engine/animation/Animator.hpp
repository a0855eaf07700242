// The animation controller of a scene object: named triggers, flags, numbers and integers that game code
// sets, and that tests (and later a renderer, as simple procedural motion) read back.
//
// It keeps only the latest state of each parameter: its value, the world time of its latest set and how
// many times it has been set (for a trigger, how often it fired). Nothing grows with time, because
// hundreds of objects set a number every frame. Parameters live in a small flat list searched by the
// name's hash, then the name (AnimatorParameterId); a name is copied into the list once, at its first
// set, or only viewed when its id is a constant. The first few parameters are stored inside the
// component, so a controller with a handful of parameters never allocates, not even at a first set (a
// whole stack of teeth sets its first trigger in one frame); more of them move the list to the heap once.
//
// Clips (AnimationClip, designer data in the "clips" field) give triggers something to show: firing a
// trigger that names a clip plays it. The states: idle; playing (the AnimationSystem moves it on each
// frame); and at the clip's end either back to idle with the look from before the clip restored
// (Return) or holding its last values (Hold). A trigger while a clip plays or holds starts its clip from
// the beginning, from the look from before the first clip. Room for the animated objects is made at
// creation, so playing allocates nothing. Parameters keep their meaning: a trigger stays set until it is
// reset, whether or not it started a clip.
//
// A parameter's kind is fixed by its first set. Setting it later as another kind logs a warning and
// changes nothing; reading it as another kind, or reading a name never set, gives the default value
// (false, 0). Switching the component off (SetEnabled(false)) stops animating: a playing clip stands
// still and triggers start none; the parameters still take values while it is off.
#pragma once

#include "animation/AnimatedTarget.hpp"
#include "animation/AnimationClip.hpp"
#include "animation/AnimatorParameter.hpp"
#include "animation/AnimatorParameterId.hpp"
#include "scene/World.hpp"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace Kiln {

class Animator : public Component {
public:
    std::vector<AnimationClip> clips;

    static auto Fields() { return FieldList(Field("clips", &Animator::clips)); }

    void SetTrigger(AnimatorParameterId name);
    void ResetTrigger(AnimatorParameterId name);
    bool IsTriggerSet(AnimatorParameterId name) const;
    int TriggerCount(AnimatorParameterId name) const;

    void SetBool(AnimatorParameterId name, bool value);
    bool GetBool(AnimatorParameterId name) const;
    void SetFloat(AnimatorParameterId name, float value);
    float GetFloat(AnimatorParameterId name) const;
    void SetInteger(AnimatorParameterId name, int value);
    int GetInteger(AnimatorParameterId name) const;

    // World time of the latest set of the parameter, of whatever kind; none if it was never set.
    std::optional<double> LastSetTime(AnimatorParameterId name) const;
    const AnimatorParameter* FindParameter(AnimatorParameterId name) const;
    std::span<const AnimatorParameter> Parameters() const;

    // The clip playing or holding, or null; and its time in seconds since it started.
    const AnimationClip* CurrentClip() const;
    bool IsPlaying() const { return _clip >= 0 && !_holding; }
    float ClipTime() const { return _clipTime; }
    // Starts the clip of that trigger now, as firing it does; false when there is none (or while off).
    bool Play(std::string_view trigger);
    // One step of the playing clip (called by the AnimationSystem); false once it has ended.
    bool Advance(float deltaTime);

    void OnCreate() override;
    void OnFirstFrame() override;

private:
    // The parameter to write, added at its first set; null (after a warning) when the kind differs.
    AnimatorParameter* Prepare(AnimatorParameterId name, AnimatorParameter::Kind kind);
    AnimatorParameter& Add(AnimatorParameterId name, AnimatorParameter::Kind kind);
    // Out of line, so that a set (hundreds of objects each frame) does not carry the message's frame.
    [[gnu::cold, gnu::noinline]] void WarnKindMismatch(std::string_view name, AnimatorParameter::Kind kind,
                                                       AnimatorParameter::Kind asked) const;
    const AnimatorParameter* FindOfKind(AnimatorParameterId name, AnimatorParameter::Kind kind) const;
    std::span<AnimatorParameter> MutableParameters();

    void Start(std::size_t clip);
    void ApplyAt(float time);
    void End();

    static constexpr std::size_t InlineParameters = 4;
    std::array<AnimatorParameter, InlineParameters> _inlineParameters;
    std::vector<AnimatorParameter> _spilledParameters; // all of them, once there are more than fit inline
    std::size_t _parameterCount = 0;
    int _clip = -1; // index in clips, or -1 when idle
    bool _holding = false;
    float _clipTime = 0;
    std::vector<AnimatedTarget> _targets; // one per track of the current clip
};

} // namespace Kiln
