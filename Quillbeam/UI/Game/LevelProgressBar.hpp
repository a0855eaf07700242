// The current and the next level number with a progress fill and its percentage (the same display rule
// as ProgressBar). Missing labels or images are skipped.
#pragma once

#include "Quillbeam/Interfaces/ILevelBar.hpp"
#include "Quillbeam/Interfaces/IProgressBar.hpp"
#include "Quillbeam/UI/UIObject.hpp"
#include "ui/Image.hpp"
#include "ui/TextLabel.hpp"

namespace Quillbeam::UI::Game {

class LevelProgressBar : public UIObject, public Interfaces::ILevelBar, public Interfaces::IProgressBar {
public:
    int Level() const override { return _level; }
    void SetLevel(int level) override;
    float Progress() const override { return _progress; }
    void SetProgress(float progress) override;

    static auto Fields() {
        return Kiln::FieldList(Kiln::Field("_currentLevelText", &LevelProgressBar::_currentLevelText),
                               Kiln::Field("_nextLevelText", &LevelProgressBar::_nextLevelText),
                               Kiln::Field("_progressText", &LevelProgressBar::_progressText),
                               Kiln::Field("_progressImage", &LevelProgressBar::_progressImage));
    }

private:
    Kiln::Ref<Kiln::TextLabel> _currentLevelText;
    Kiln::Ref<Kiln::TextLabel> _nextLevelText;
    Kiln::Ref<Kiln::TextLabel> _progressText;
    Kiln::Ref<Kiln::Image> _progressImage;
    int _level = 0;
    float _progress = 0;
};

} // namespace Quillbeam::UI::Game
