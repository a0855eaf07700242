// The balance report's pictures as standalone SVG text (no script, no fonts beyond the viewer's own):
// a level's tooth count along the track, one stepped line per run, with the objectives marked where
// they stand; and the difficulty curve across levels. Every plot maps its numbers linearly into a fixed
// frame (X and Y), so that what a line shows can be read back from its points.
#pragma once

#include "Varnholt/Tools/ToothProfile.hpp"

#include <optional>
#include <string>
#include <vector>

namespace Varnholt::Tools {

class BalancePlot {
public:
    static constexpr float Width = 720;
    static constexpr float Height = 320;
    static constexpr float Left = 56; // room for the count's ticks
    static constexpr float Right = 16;
    static constexpr float Top = 36; // room for the legend
    static constexpr float Bottom = 40;

    struct Line {
        std::string name; // also the polyline's class
        std::string color;
        float width = 2;
        std::string dashes; // an SVG stroke-dasharray, or empty for a solid line
        const ToothProfile* profile = nullptr;
    };
    struct Mark {
        float z = 0;
        std::string label;
    };

    // A plot of fromX..toX across and, upward, of (at most) low..(at least) high, rounded out to whole
    // ticks; `unit` follows every tick's number.
    BalancePlot(float fromX, float toX, float low, float high, std::string unit = "");

    float X(float x) const;
    float Y(float value) const;

    std::string Level(const std::string& title, const std::vector<Line>& lines,
                      const std::vector<Mark>& marks) const;
    // Per level (from 1), its tightest margin as a fraction, or none (a level without objectives).
    static std::string Difficulty(const std::vector<std::optional<float>>& fractions);

    static std::string Escaped(const std::string& text);

private:
    std::string Frame(const std::string& title, const std::string& xLabel) const;
    std::string Polyline(const Line& line) const;

    float _fromX;
    float _toX;
    float _tick;   // between two value ticks
    float _bottom; // the value at the frame's bottom
    float _top;    // ... at its top
    std::string _unit;
};

} // namespace Varnholt::Tools
