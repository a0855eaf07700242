// A widget that shows a level number, so the framework can set it whatever the widget looks like.
#pragma once

namespace Quillbeam::Interfaces {

class ILevelBar {
public:
    virtual ~ILevelBar() = default;

    virtual int Level() const = 0;
    virtual void SetLevel(int level) = 0;
};

} // namespace Quillbeam::Interfaces
