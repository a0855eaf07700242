/*
 * Stores a new value, then writes it to the label in decimal.
 */
#include "Varnholt/UI/UIValue.hpp"

#include <string>

namespace Varnholt::UI {

void UIValue::SetValue(int value) {
    _value = value;
    if (_valueText) {
        _valueText->SetText(std::to_string(value));
    }
}

} // namespace Varnholt::UI
