// Implemented by components that take click actions bound to buttons in content (see ButtonAction).
#pragma once

#include <string_view>

namespace Kiln {

class ButtonActionReceiver {
public:
    virtual ~ButtonActionReceiver() = default;
    virtual void OnButtonAction(std::string_view action) = 0;
};

} // namespace Kiln
