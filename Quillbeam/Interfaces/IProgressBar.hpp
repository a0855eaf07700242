// A widget that shows a progress between 0 and 1, so the framework can feed it whatever it looks like.
#pragma once

namespace Quillbeam::Interfaces {

class IProgressBar {
public:
    virtual ~IProgressBar() = default;

    virtual float Progress() const = 0;
    virtual void SetProgress(float progress) = 0;
};

} // namespace Quillbeam::Interfaces
