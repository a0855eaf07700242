// One call wired to a designer event: the target object, the operation a component on it offers, and a
// constant argument (0 when content leaves it out).
#pragma once

#include "scene/Fields.hpp"
#include "scene/Ref.hpp"

#include <string>

namespace Quillbeam::Models {

struct EventBinding {
    Kiln::ObjectRef target;
    std::string operation;
    float argument = 0;

    static auto Fields() {
        return Kiln::FieldList(Kiln::Field("target", &EventBinding::target),
                               Kiln::Field("operation", &EventBinding::operation),
                               Kiln::Field("argument", &EventBinding::argument));
    }
};

} // namespace Quillbeam::Models
