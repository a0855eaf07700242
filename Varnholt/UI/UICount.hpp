// A count badge: the count as text on a coloured background, a "Boing" bounce on every change and a
// hidden mode that shows "???". A count of 0 or less shrinks the badge away (it is not enlarged again).
// Its label, background and animation controller are found on its own object (and active descendants)
// at creation; a badge without a label ignores counts.
#pragma once

#include "Quillbeam/UI/UIObject.hpp"
#include "animation/Animator.hpp"
#include "core/Types.hpp"
#include "render/SpriteRenderer.hpp"
#include "ui/Image.hpp"
#include "ui/TextLabel.hpp"

namespace Varnholt::UI {

class UICount : public Quillbeam::UI::UIObject {
public:
    static constexpr float ShrinkDuration = 0.5f;

    int Count() const { return _count; }
    void SetCount(int count);
    bool IsHidden() const { return _isHidden; }
    void SetIsHidden(bool hidden);
    // The sprite renderer's colour when there is one, otherwise the image's.
    Kiln::Color BackgroundColor() const;
    void SetBackgroundColor(const Kiln::Color& color);

    void OnCreate() override;

private:
    void RefreshText();

    Kiln::Ref<Kiln::TextLabel> _textCount;
    Kiln::Ref<Kiln::SpriteRenderer> _spriteRenderer;
    Kiln::Ref<Kiln::Image> _image;
    Kiln::Ref<Kiln::Animator> _animator;
    int _count = 0;
    bool _isHidden = false;
};

} // namespace Varnholt::UI
