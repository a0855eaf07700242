/*
 * Shows a count on a badge and drives its bounce, shrink and background colour. OnCreate has to
 * run first, because the setters work through the references it looks up. Label text is written in
 * RefreshText alone, which picks between the number and the placeholder.
 */
#include "Varnholt/UI/UICount.hpp"

#include "tween/TweenSystem.hpp"

#include <string>

namespace Varnholt::UI {

namespace {

constexpr std::string_view BounceTrigger = "Boing";
constexpr std::string_view HiddenText = "???";

} // namespace

void UICount::OnCreate() {
    _animator = GetComponent<Kiln::Animator>();
    _textCount = GetComponentInChildren<Kiln::TextLabel>();
    _spriteRenderer = GetComponentInChildren<Kiln::SpriteRenderer>();
    _image = GetComponentInChildren<Kiln::Image>();
}

void UICount::SetCount(int count) {
    // Leaves before storing, so Count() keeps its old value on a badge without a label.
    if (!_textCount) {
        return;
    }
    _count = count;
    RefreshText();
    if (Kiln::Animator* animator = _animator.Get()) {
        animator->SetTrigger(BounceTrigger);
        if (count <= 0) {
            Systems<Kiln::TweenSystem>().Scale(Object(), 0.0f, ShrinkDuration);
        }
    }
}

void UICount::SetIsHidden(bool hidden) {
    _isHidden = hidden;
    RefreshText();
}

void UICount::RefreshText() {
    if (_textCount) {
        _textCount->SetText(_isHidden ? std::string(HiddenText) : std::to_string(_count));
    }
}

Kiln::Color UICount::BackgroundColor() const {
    if (const Kiln::SpriteRenderer* sprite = _spriteRenderer.Get()) {
        return sprite->Color();
    }
    return _image ? _image->Color() : Kiln::Color{};
}

void UICount::SetBackgroundColor(const Kiln::Color& color) {
    if (Kiln::SpriteRenderer* sprite = _spriteRenderer.Get()) {
        sprite->SetColor(color);
    } else if (Kiln::Image* image = _image.Get()) {
        image->SetColor(color);
    }
}

} // namespace Varnholt::UI
