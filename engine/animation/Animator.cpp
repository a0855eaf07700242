/*
 * Stores named parameters and plays clips on the animator's object and those below it. Each setter
 * goes through Prepare, which finds or adds the parameter and stamps it; the getters search the
 * same list without changing it. SetTrigger also calls Play, which picks a clip by trigger name.
 * Start captures the targets' look, applies the first values and lists the animator with the
 * AnimationSystem, whose updates call Advance until End restores or holds. _targets[i] belongs to
 * tracks[i] of the current clip throughout, so clips must not be changed while one plays or holds.
 */
#include "animation/Animator.hpp"

#include "animation/AnimationSystem.hpp"
#include "core/Log.hpp"
#include "scene/ChildPath.hpp"

#include <algorithm>
#include <iterator>

namespace Kiln {
namespace {

std::string_view KindName(AnimatorParameter::Kind kind) {
    switch (kind) {
    case AnimatorParameter::Kind::Trigger:
        return "trigger";
    case AnimatorParameter::Kind::Bool:
        return "flag";
    case AnimatorParameter::Kind::Float:
        return "number";
    case AnimatorParameter::Kind::Integer:
        return "integer";
    }
    // Reached only by a value outside the enumerators.
    return "parameter";
}

// Parameter names are short and looked up for many objects every frame: a plain loop the compiler keeps
// inline costs less than a call to the library's comparison for each name, most of all in the web build.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

// Shared by the reading and the writing side: the same search over a const or a mutable list.
template <class Parameter>
Parameter* FindIn(std::span<Parameter> parameters, AnimatorParameterId name,
                  std::optional<AnimatorParameter::Kind> kind = {}) {
    for (Parameter& parameter : parameters) {
        // Different names can share a hash, so the name decides. A name is in the list at most
        // once, because Add runs only after a failed search; a match of the wrong kind can
        // therefore end the search with null.
        if (parameter.hash == name.hash && SameName(parameter.Name(), name.name)) {
            return !kind || parameter.kind == *kind ? &parameter : nullptr;
        }
    }
    return nullptr;
}

} // namespace

std::span<const AnimatorParameter> Animator::Parameters() const {
    // Once anything has spilled, this vector holds all parameters and the inline entries are only
    // moved-from leftovers.
    if (!_spilledParameters.empty()) {
        return _spilledParameters;
    }
    return {_inlineParameters.data(), _parameterCount};
}

std::span<AnimatorParameter> Animator::MutableParameters() {
    if (!_spilledParameters.empty()) {
        return _spilledParameters;
    }
    return {_inlineParameters.data(), _parameterCount};
}

const AnimatorParameter* Animator::FindParameter(AnimatorParameterId name) const {
    return FindIn(Parameters(), name);
}

const AnimatorParameter* Animator::FindOfKind(AnimatorParameterId name, AnimatorParameter::Kind kind) const {
    return FindIn(Parameters(), name, kind);
}

// The name must not be listed yet; this is not checked here. With room for four inline, the fifth
// Add reserves eight, moves the four over and appends the fifth. The returned reference holds only
// until a later Add moves the list.
AnimatorParameter& Animator::Add(AnimatorParameterId name, AnimatorParameter::Kind kind) {
    AnimatorParameter* added = nullptr;
    if (_parameterCount < InlineParameters) {
        added = &_inlineParameters[_parameterCount];
    } else {
        if (_spilledParameters.empty()) { // the inline ones move to the heap, once
            _spilledParameters.reserve(InlineParameters * 2);
            std::move(_inlineParameters.begin(), _inlineParameters.end(),
                      std::back_inserter(_spilledParameters));
        }
        added = &_spilledParameters.emplace_back();
    }
    // Counts on after the spill too, so the inline branch is never taken again.
    ++_parameterCount;
    added->SetName(name);
    added->hash = name.hash;
    added->kind = kind;
    return *added;
}

void Animator::WarnKindMismatch(std::string_view name, AnimatorParameter::Kind kind,
                                AnimatorParameter::Kind asked) const {
    Log::Warning(fmt::format("animator parameter \"{}\" is a {}, not a {}: ignored", name, KindName(kind),
                             KindName(asked)),
                 Object().Name());
}

AnimatorParameter* Animator::Prepare(AnimatorParameterId name, AnimatorParameter::Kind kind) {
    AnimatorParameter* parameter = FindIn(MutableParameters(), name);
    if (!parameter) {
        parameter = &Add(name, kind);
    } else if (parameter->kind != kind) {
        WarnKindMismatch(name.name, parameter->kind, kind);
        return nullptr;
    }
    // Time and count change on every accepted set, even when the value stays the same; a refused
    // one has already returned above.
    parameter->time = World().Time().time;
    ++parameter->count;
    return parameter;
}

void Animator::SetTrigger(AnimatorParameterId name) {
    if (AnimatorParameter* parameter = Prepare(name, AnimatorParameter::Kind::Trigger)) {
        // Set before Play and whatever Play returns: a trigger without a clip, or one fired while
        // switched off, still reads as set.
        parameter->flag = true;
        Play(name.name);
    }
}

void Animator::ResetTrigger(AnimatorParameterId name) {
    // Clearing is not a set: the time and the count stay as the latest firing left them.
    if (AnimatorParameter* parameter = FindIn(MutableParameters(), name, AnimatorParameter::Kind::Trigger)) {
        parameter->flag = false;
    }
}

bool Animator::IsTriggerSet(AnimatorParameterId name) const {
    const AnimatorParameter* parameter = FindOfKind(name, AnimatorParameter::Kind::Trigger);
    return parameter && parameter->flag;
}

int Animator::TriggerCount(AnimatorParameterId name) const {
    const AnimatorParameter* parameter = FindOfKind(name, AnimatorParameter::Kind::Trigger);
    return parameter ? parameter->count : 0;
}

void Animator::SetBool(AnimatorParameterId name, bool value) {
    if (AnimatorParameter* parameter = Prepare(name, AnimatorParameter::Kind::Bool)) {
        parameter->flag = value;
    }
}

bool Animator::GetBool(AnimatorParameterId name) const {
    const AnimatorParameter* parameter = FindOfKind(name, AnimatorParameter::Kind::Bool);
    return parameter && parameter->flag;
}

void Animator::SetFloat(AnimatorParameterId name, float value) {
    if (AnimatorParameter* parameter = Prepare(name, AnimatorParameter::Kind::Float)) {
        parameter->number = value;
    }
}

float Animator::GetFloat(AnimatorParameterId name) const {
    const AnimatorParameter* parameter = FindOfKind(name, AnimatorParameter::Kind::Float);
    return parameter ? parameter->number : 0.0f;
}

void Animator::SetInteger(AnimatorParameterId name, int value) {
    if (AnimatorParameter* parameter = Prepare(name, AnimatorParameter::Kind::Integer)) {
        parameter->integer = value;
    }
}

int Animator::GetInteger(AnimatorParameterId name) const {
    const AnimatorParameter* parameter = FindOfKind(name, AnimatorParameter::Kind::Integer);
    return parameter ? parameter->integer : 0;
}

std::optional<double> Animator::LastSetTime(AnimatorParameterId name) const {
    const AnimatorParameter* parameter = FindParameter(name);
    // An empty result tells a name never set apart from one set at world time 0.
    return parameter ? std::optional<double>(parameter->time) : std::nullopt;
}

// --- clips ------------------------------------------------------------------------------------------

void Animator::OnCreate() {
    // Room for the longest clip is room for any: with clips of 2 and 5 tracks, 5 targets are
    // reserved, and emplace_back in Start need not reallocate.
    std::size_t tracks = 0;
    for (const AnimationClip& clip : clips) {
        tracks = std::max(tracks, clip.tracks.size());
    }
    _targets.reserve(tracks);
}

void Animator::OnFirstFrame() {
    // A content fault named once, not at every play: the track then animates nothing.
    for (const AnimationClip& clip : clips) {
        for (const AnimationTrack& track : clip.tracks) {
            if (!FindChildAtPath(Object(), track.target)) {
                Log::Warning(fmt::format("animation clip \"{}\": no object \"{}\" below \"{}\"", clip.trigger,
                                         track.target, Object().Name()),
                             Object().Name());
            }
        }
    }
}

const AnimationClip* Animator::CurrentClip() const {
    return _clip >= 0 ? &clips[static_cast<std::size_t>(_clip)] : nullptr;
}

bool Animator::Play(std::string_view trigger) {
    if (!Enabled()) {
        return false;
    }
    // The first match wins, so a second clip with the same trigger is not reached from here.
    for (std::size_t i = 0; i < clips.size(); ++i) {
        if (SameName(clips[i].trigger, trigger)) {
            Start(i);
            return true;
        }
    }
    return false;
}

void Animator::Start(std::size_t clip) {
    // The look from before the first clip is the rest of the next one too.
    if (const AnimationClip* current = CurrentClip()) {
        // Has to run before _clip changes and the targets are cleared: the saved looks pair with
        // the old clip's tracks, and capturing first would take half-animated values for the rest
        // look.
        for (std::size_t i = 0; i < _targets.size(); ++i) {
            _targets[i].Restore(current->tracks[i].property);
        }
    }
    _clip = static_cast<int>(clip);
    _holding = false;
    _clipTime = 0;
    _targets.clear();
    for (const AnimationTrack& track : clips[clip].tracks) {
        // Added even when no object is found, so that the indices still match the tracks.
        AnimatedTarget& target = _targets.emplace_back();
        if (SceneObject* object = FindChildAtPath(Object(), track.target)) {
            target.Capture(*object);
        }
    }
    ApplyAt(0);
    // A clip without length never reaches the system: it ends here, holding its values at time 0
    // or restoring at once.
    if (clips[clip].duration <= 0) {
        End();
        return;
    }
    if (auto* system = World().System<AnimationSystem>()) {
        system->Play(*this);
    }
}

bool Animator::Advance(float deltaTime) {
    const AnimationClip* clip = CurrentClip();
    if (!clip || _holding) {
        return false;
    }
    _clipTime += deltaTime;
    // The last step is cut to the clip's end, so its final values are applied exactly: with
    // duration 0.5, time 0.25 and a step of 0.5, _clipTime becomes 0.75 but the tracks are sampled
    // at 0.5.
    ApplyAt(std::min(_clipTime, clip->duration));
    if (_clipTime >= clip->duration) {
        End();
        return false;
    }
    return true;
}

void Animator::ApplyAt(float time) {
    const AnimationClip& clip = clips[static_cast<std::size_t>(_clip)];
    for (std::size_t i = 0; i < _targets.size(); ++i) {
        _targets[i].Apply(clip.tracks[i].property, clip.tracks[i].Sample(time));
    }
}

void Animator::End() {
    const AnimationClip& clip = clips[static_cast<std::size_t>(_clip)];
    if (clip.end == AnimationClip::End::Hold) {
        // _clip and _targets are kept, because the next Start needs them to restore the look.
        _holding = true;
        return;
    }
    for (std::size_t i = 0; i < _targets.size(); ++i) {
        _targets[i].Restore(clip.tracks[i].property);
    }
    _targets.clear();
    _clip = -1;
}

} // namespace Kiln
