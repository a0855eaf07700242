// Implemented by a component on a pooled copy that wants to know each time the pool hands the copy out
// (after the copy has been activated and placed). Only the first such component of the copy is told.
#pragma once

namespace Driftmark::Interfaces {

class IPooledObject {
public:
    virtual ~IPooledObject() = default;
    virtual void OnSpawn() = 0;
};

} // namespace Driftmark::Interfaces
