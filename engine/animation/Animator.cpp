/*
 * Keeps a list of named values, each of one kind, and answers questions about them. The setters go
 * through Prepare, which finds or adds the entry and stamps its time and count, and then write the
 * one field that belongs to their kind. A name takes its kind from the set that adds it; a later
 * set of another kind is logged and dropped. The getters search the same list and return false or
 * zero when the name is absent or has another kind.
 */
#include "animation/Animator.hpp"

#include "core/Log.hpp"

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
    // Reached by a value outside the cases above, which would otherwise run off the end of the
    // function.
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
template <class List>
auto FindIn(List& parameters, std::string_view name, std::optional<AnimatorParameter::Kind> kind = {})
    -> decltype(parameters.data()) {
    for (auto& parameter : parameters) {
        if (SameName(parameter.name, name)) {
            // The search ends at the first entry with this name, even if its kind is wrong. This
            // relies on names being unique, which Prepare keeps by adding an entry only when the
            // name is not found.
            return !kind || parameter.kind == *kind ? &parameter : nullptr;
        }
    }
    return nullptr;
}

} // namespace

const AnimatorParameter* Animator::FindParameter(std::string_view name) const {
    return FindIn(_parameters, name);
}

const AnimatorParameter* Animator::FindOfKind(std::string_view name, AnimatorParameter::Kind kind) const {
    return FindIn(_parameters, name, kind);
}

// Gives null on a kind mismatch, so callers test the result before writing. Use the pointer at
// once: adding another parameter can move the entries.
AnimatorParameter* Animator::Prepare(std::string_view name, AnimatorParameter::Kind kind) {
    // Searched without a kind, since a mismatch would otherwise look like a missing name and add a
    // duplicate.
    AnimatorParameter* parameter = FindIn(_parameters, name);
    if (!parameter) {
        AnimatorParameter& added = _parameters.emplace_back();
        added.name = name;
        added.kind = kind;
        parameter = &added;
    } else if (parameter->kind != kind) {
        Log::Warning(fmt::format("animator parameter \"{}\" is a {}, not a {}: ignored", name,
                                 KindName(parameter->kind), KindName(kind)),
                     Object().Name());
        return nullptr;
    }
    // Repeating the same value still counts: SetBool with true twice raises the count by two.
    parameter->time = World().Time().time;
    ++parameter->count;
    return parameter;
}

void Animator::SetTrigger(std::string_view name) {
    if (AnimatorParameter* parameter = Prepare(name, AnimatorParameter::Kind::Trigger)) {
        parameter->flag = true;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    // Clearing is not a set: the time and the count stay as the latest firing left them.
    if (AnimatorParameter* parameter = FindIn(_parameters, name, AnimatorParameter::Kind::Trigger)) {
        parameter->flag = false;
    }
}

// Reading does not consume the trigger; it stays set until ResetTrigger.
bool Animator::IsTriggerSet(std::string_view name) const {
    const AnimatorParameter* parameter = FindOfKind(name, AnimatorParameter::Kind::Trigger);
    return parameter && parameter->flag;
}

int Animator::TriggerCount(std::string_view name) const {
    const AnimatorParameter* parameter = FindOfKind(name, AnimatorParameter::Kind::Trigger);
    return parameter ? parameter->count : 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (AnimatorParameter* parameter = Prepare(name, AnimatorParameter::Kind::Bool)) {
        parameter->flag = value;
    }
}

bool Animator::GetBool(std::string_view name) const {
    const AnimatorParameter* parameter = FindOfKind(name, AnimatorParameter::Kind::Bool);
    return parameter && parameter->flag;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (AnimatorParameter* parameter = Prepare(name, AnimatorParameter::Kind::Float)) {
        parameter->number = value;
    }
}

float Animator::GetFloat(std::string_view name) const {
    const AnimatorParameter* parameter = FindOfKind(name, AnimatorParameter::Kind::Float);
    return parameter ? parameter->number : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (AnimatorParameter* parameter = Prepare(name, AnimatorParameter::Kind::Integer)) {
        parameter->integer = value;
    }
}

int Animator::GetInteger(std::string_view name) const {
    const AnimatorParameter* parameter = FindOfKind(name, AnimatorParameter::Kind::Integer);
    return parameter ? parameter->integer : 0;
}

// Accepts a parameter of any kind. Empty means the name is not in the list, which keeps it
// distinct from a set at time 0.
std::optional<double> Animator::LastSetTime(std::string_view name) const {
    const AnimatorParameter* parameter = FindParameter(name);
    return parameter ? std::optional<double>(parameter->time) : std::nullopt;
}

} // namespace Kiln
