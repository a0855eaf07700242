// An integer shown as text (the coin bar). A missing label is skipped; the value is kept either way.
#pragma once

#include "Quillbeam/UI/UIObject.hpp"
#include "ui/TextLabel.hpp"

namespace Varnholt::UI {

class UIValue : public Quillbeam::UI::UIObject {
public:
    int Value() const { return _value; }
    void SetValue(int value);

    static auto Fields() { return Kiln::FieldList(Kiln::Field("_valueText", &UIValue::_valueText)); }

private:
    Kiln::Ref<Kiln::TextLabel> _valueText;
    int _value = 0;
};

} // namespace Varnholt::UI
