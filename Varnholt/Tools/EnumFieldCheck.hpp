// Every enumeration field a component declares must hold one of its cases. Content can only give named
// cases, but a value can still come out of range through code or a number in the file, and the game's
// rules throw on such a value at the moment they meet it.
#pragma once

#include "Varnholt/Tools/ProblemReport.hpp"

#include "scene/ComponentType.hpp"
#include "scene/Fields.hpp"

#include <fmt/format.h>

#include <string>
#include <type_traits>

namespace Varnholt::Tools {

class EnumFieldCheck {
public:
    template <class T>
    static void Check(const T& component, ProblemReport& report) {
        Kiln::ForEachField(component, [&](std::string_view name, const auto& value) {
            using Value = std::remove_cvref_t<decltype(value)>;
            if constexpr (Kiln::NamedEnum<Value>) {
                if (!Kiln::EnumInRange(value)) {
                    report.Add(component.Object(), Kiln::TypeOf<T>().name + "." + std::string(name),
                               fmt::format("{} is not one of its cases", static_cast<long long>(value)));
                }
            }
        });
    }
};

} // namespace Varnholt::Tools
