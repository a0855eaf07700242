// What every tween may set besides its target and duration, built by chaining:
//     tweens.Move(crate, end, 0.5f, Kiln::TweenOptions().SetEase(Kiln::Ease::Linear).OnComplete(done));
#pragma once

#include "tween/Ease.hpp"

#include <functional>
#include <optional>
#include <utility>

namespace Kiln {

struct TweenOptions {
    float delay = 0;                  // seconds before the tween starts (and takes its start value)
    std::optional<Kiln::Ease> ease;   // none: the system's default ease at creation
    std::function<void()> onComplete; // runs once, after the update in which the tween reached its end

    TweenOptions& SetDelay(float seconds) & {
        delay = seconds;
        return *this;
    }
    TweenOptions&& SetDelay(float seconds) && { return std::move(SetDelay(seconds)); }
    TweenOptions& SetEase(Kiln::Ease value) & {
        ease = value;
        return *this;
    }
    TweenOptions&& SetEase(Kiln::Ease value) && { return std::move(SetEase(value)); }
    TweenOptions& OnComplete(std::function<void()> callback) & {
        onComplete = std::move(callback);
        return *this;
    }
    TweenOptions&& OnComplete(std::function<void()> callback) && {
        return std::move(OnComplete(std::move(callback)));
    }
};

} // namespace Kiln
