// A progress fill with its percentage. The progress is clamped to [0, 1]; the text shows the ceiling of
// the percentage, so any progress at all reads as at least 1%. Missing labels or images are skipped.
#pragma once

#include "Quillbeam/Interfaces/IProgressBar.hpp"
#include "Quillbeam/UI/UIObject.hpp"

#include "ui/Image.hpp"
#include "ui/TextLabel.hpp"
#include <string>

namespace Quillbeam::UI::Game {

class ProgressBar : public UIObject, public Interfaces::IProgressBar {
public:
    float Progress() const override { return _progress; }
    void SetProgress(float progress) override;

    // "38%" for 0.374: the ceiling of progress x 100 in single precision, progress clamped to [0, 1].
    static std::string PercentText(float clampedProgress);

    static auto Fields() {
        return Kiln::FieldList(Kiln::Field("_progressText", &ProgressBar::_progressText),
                               Kiln::Field("_progressImage", &ProgressBar::_progressImage));
    }

private:
    Kiln::Ref<Kiln::TextLabel> _progressText;
    Kiln::Ref<Kiln::Image> _progressImage;
    float _progress = 0;
};

} // namespace Quillbeam::UI::Game
