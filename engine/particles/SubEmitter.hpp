// Another particle system that makes `count` particles where a particle of this system is born or dies.
#pragma once

#include "scene/Fields.hpp"
#include "scene/Ref.hpp"

#include <string_view>
#include <utility>

namespace Kiln {

class ParticleSystem;

struct SubEmitter {
    enum class Trigger { Birth, Death };

    Ref<ParticleSystem> system;
    Trigger trigger = Trigger::Death;
    int count = 1;

    static auto Fields() {
        return FieldList(Field("system", &SubEmitter::system), Field("trigger", &SubEmitter::trigger),
                         Field("count", &SubEmitter::count));
    }
};

template <>
struct EnumNames<SubEmitter::Trigger> {
    static constexpr std::pair<SubEmitter::Trigger, std::string_view> values[] = {
        {SubEmitter::Trigger::Birth, "Birth"}, {SubEmitter::Trigger::Death, "Death"}};
};

} // namespace Kiln
