// The drawing buffer's scale on a page: device pixels drawn per CSS pixel of the canvas.
//
// A dense phone screen (a device-pixel ratio of 3) drawn at full density costs nine times the pixels of
// the CSS size, for a sharpness few eyes see past twice the CSS size. So the scale is capped at
// Ceiling(): the device-pixel ratio, at most 2. It then follows the frames: while they run long it comes
// down in steps of 0.25 to 1 (the CSS size), and while they are quick it goes back up to the ceiling.
//
// - Decisions are made on windows of WindowSeconds of frames (at least WindowFrames of them, so that a
//   very slow machine still steps down every few frames), by the window's mean frame time: above
//   LongFrame (50 frames a second) steps down, below QuickFrame (55 a second) counts as a quick window,
//   between them holds. One window makes a step down; a step up needs QuickWindows quick windows in a row.
// - A step up that turns out too slow (the next decision steps down again) doubles the quick windows the
//   next step up waits for, up to MostQuickWindows: a scale just too expensive for the machine is tried
//   again now and then, not every second.
// - A frame longer than StallFrame (a hidden page, a stalled tab) or not a finite positive time says
//   nothing about drawing and is not counted.
//
// Only the drawing buffer follows the scale: the game's screen (layout, input, every game pixel) comes
// from the canvas's CSS size, so a change of scale changes sharpness and nothing else.
#pragma once

namespace Kiln {

class DrawingScale {
public:
    static constexpr float MostScale = 2.0f;
    static constexpr float LeastScale = 1.0f;
    static constexpr float Step = 0.25f;
    static constexpr float WindowSeconds = 0.5f;
    static constexpr int WindowFrames = 3;
    static constexpr float LongFrame = 1.0f / 50;
    static constexpr float QuickFrame = 1.0f / 55;
    static constexpr float StallFrame = 0.5f;
    static constexpr int QuickWindows = 2;
    static constexpr int MostQuickWindows = 16;

    // A ratio that is not a finite number above zero counts as 1.
    explicit DrawingScale(float devicePixelRatio = 1);

    // The page went to another screen or was zoomed: the scale stays within the new bounds.
    void SetDevicePixelRatio(float ratio);
    // Counts one frame (the seconds since the previous one); true when Scale() changed.
    bool Count(float frameSeconds);

    float Scale() const { return _scale; }
    float Ceiling() const;
    float Floor() const;

private:
    void Decide(float meanFrame);
    void StepTo(float scale);

    float _ratio = 1;
    float _scale = 1;
    float _windowSeconds = 0;
    int _windowCount = 0;
    int _quickWindows = 0;
    int _quickWindowsNeeded = QuickWindows;
    bool _justRaised = false;
};

} // namespace Kiln
