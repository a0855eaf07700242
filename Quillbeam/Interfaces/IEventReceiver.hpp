// Implemented by components that offer named operations to events wired in content (see
// Models::DesignerEvent): a binding names a target object and one of the operations that a component on
// it offers, with an optional constant argument.
//
//     bool HasEventOperation(std::string_view operation) const override { return operation == "Open"; }
//     void RunEventOperation(std::string_view operation, float) override { if (operation == "Open") Open(); }
#pragma once

#include <string_view>

namespace Quillbeam::Interfaces {

class IEventReceiver {
public:
    virtual ~IEventReceiver() = default;

    virtual bool HasEventOperation(std::string_view operation) const = 0;
    virtual void RunEventOperation(std::string_view operation, float argument) = 0;
};

} // namespace Quillbeam::Interfaces
