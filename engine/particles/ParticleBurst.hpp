// A burst of emission: `count` particles at once when the play clock reaches `time` (seconds into each
// cycle of the system's duration).
#pragma once

#include "scene/Fields.hpp"

namespace Kiln {

struct ParticleBurst {
    float time = 0;
    int count = 0;

    static auto Fields() {
        return FieldList(Field("time", &ParticleBurst::time), Field("count", &ParticleBurst::count));
    }
};

} // namespace Kiln
