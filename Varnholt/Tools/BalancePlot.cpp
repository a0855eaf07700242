/*
 * Builds SVG pictures as strings, either a level's stepped count lines or the difficulty curve.
 * The constructor rounds the requested ranges to a frame with whole ticks, and X and Y then turn
 * data into pixels for everything drawn later. Both public pictures start from Frame, which opens
 * the svg element, and append their own shapes before closing it. SVG paints in document order, so
 * the order of the appends decides what covers what.
 */
#include "Varnholt/Tools/BalancePlot.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Varnholt::Tools {

namespace {

// Ink draws the frame and the objective marks, Grid the value lines. Font is set on the root
// element, so text inherits it unless it sets its own size, as the mark labels do.
constexpr const char* Ink = "#333";
constexpr const char* Grid = "#ddd";
constexpr const char* Font = "font-family=\"sans-serif\" font-size=\"12\"";

// 1, 2 or 5 times a power of ten: about `ticks` of them span `range`.
float NiceStep(float range, float ticks) {
    // The floor keeps log10 away from zero and negative ranges. For a range of 37 and 5 ticks, raw
    // is 7.4 and power 1; 1, 2 and 5 are all too small, so the step becomes 10. For a range of
    // 100, raw is 20 and the step is 2 times 10.
    const float raw = std::max(range, 1e-3f) / ticks;
    const float power = std::pow(10.0f, std::floor(std::log10(raw)));
    for (const float factor : {1.0f, 2.0f, 5.0f}) {
        if (factor * power >= raw) {
            return factor * power;
        }
    }
    // Reached when raw lies between 5 and 10 times the power, so the step is the next power of
    // ten.
    return 10 * power;
}

// Leaves the svg element open; Level and Difficulty append the closing tag.
std::string Header() {
    return fmt::format("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" "
                       "viewBox=\"0 0 {0} {1}\" {2}>\n<rect width=\"{0}\" height=\"{1}\" fill=\"#fff\"/>\n",
                       BalancePlot::Width, BalancePlot::Height, Font);
}

} // namespace

// Members initialise in declaration order, and each value here needs the ones before it: the tick,
// then the bottom, then the top. Zero is always in the range. With low -30 and high 100 the tick
// is 50, the bottom -50 and the top 100. The two max calls keep both spans above zero, since X and
// Y divide by them.
BalancePlot::BalancePlot(float fromX, float toX, float low, float high, std::string unit)
    : _fromX(fromX), _toX(std::max(toX, fromX + 1e-3f)), _tick(NiceStep(high - std::min(low, 0.0f), 5)),
      _bottom(std::floor(std::min(low, 0.0f) / _tick) * _tick),
      _top(std::max(std::ceil(high / _tick) * _tick, _bottom + _tick)), _unit(std::move(unit)) {}

// Maps _fromX to pixel 56 and _toX to 704. Values outside the range are not clamped and land
// outside the frame.
float BalancePlot::X(float x) const {
    return Left + (x - _fromX) / (_toX - _fromX) * (Width - Left - Right);
}

// SVG's y grows downwards, so the value is subtracted: _bottom lands at 280 and _top at 36. In a
// frame of 0 to 40, a value of 10 lands at 219.
float BalancePlot::Y(float value) const {
    return Height - Bottom - (value - _bottom) / (_top - _bottom) * (Height - Top - Bottom);
}

// Works in one pass over the input, so the ampersands it adds are not escaped again. Single quotes
// pass through, so an attribute holding the result must use double quotes.
std::string BalancePlot::Escaped(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// The title, the frame, the value ticks with their grid lines and the ticks across.
std::string BalancePlot::Frame(const std::string& title, const std::string& xLabel) const {
    std::string svg = Header();
    svg += fmt::format("<text x=\"{}\" y=\"16\" font-weight=\"bold\">{}</text>\n", Left, Escaped(title));
    // Rounds to the nearest whole number because the float quotient may fall just short of it, and
    // truncating would then lose the top tick.
    const int valueTicks = static_cast<int>(std::lround((_top - _bottom) / _tick));
    for (int tick = 0; tick <= valueTicks; ++tick) {
        const float value = _bottom + static_cast<float>(tick) * _tick;
        svg += fmt::format("<line x1=\"{0}\" x2=\"{1}\" y1=\"{2:.1f}\" y2=\"{2:.1f}\" stroke=\"{3}\"/>"
                           "<text x=\"{4}\" y=\"{5:.1f}\" text-anchor=\"end\">{6:g}{7}</text>\n",
                           Left, Width - Right, Y(value), Grid, Left - 6, Y(value) + 4, value, _unit);
    }
    // Ticks across sit on multiples of the step, not at the frame's edge. For 0.5 to 10.5 the step
    // is 2, and the indexes 1 to 5 give labels 2, 4, 6, 8 and 10.
    const float step = NiceStep(_toX - _fromX, 8);
    const int last = static_cast<int>(std::floor(_toX / step));
    for (int tick = static_cast<int>(std::ceil(_fromX / step)); tick <= last; ++tick) {
        const float x = static_cast<float>(tick) * step;
        svg += fmt::format("<text x=\"{:.1f}\" y=\"{}\" text-anchor=\"middle\">{:g}</text>\n", X(x),
                           Height - Bottom + 16, x);
    }
    svg += fmt::format("<text x=\"{}\" y=\"{}\" text-anchor=\"middle\">{}</text>\n",
                       (Left + Width - Right) / 2, Height - 6, Escaped(xLabel));
    svg += fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"none\" stroke=\"{}\"/>\n",
                       Left, Top, Width - Left - Right, Height - Top - Bottom, Ink);
    return svg;
}

// A count holds until it changes: each change is a step up or down where it happened.
std::string BalancePlot::Polyline(const Line& line) const {
    std::string points;
    // The profile pointer defaults to null, so the caller must set it before drawing.
    const auto& samples = line.profile->samples;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Carries the previous count to the new position before the change. Samples (10, 5) and
        // (20, 7) give the corners (10, 5), (20, 5) and (20, 7).
        if (i > 0) {
            points +=
                fmt::format("{:.1f},{:.1f} ", X(samples[i].z), Y(static_cast<float>(samples[i - 1].teeth)));
        }
        points += fmt::format("{:.1f},{:.1f} ", X(samples[i].z), Y(static_cast<float>(samples[i].teeth)));
    }
    if (!points.empty()) {
        points.pop_back();
    }
    const std::string dashes =
        line.dashes.empty() ? "" : fmt::format(" stroke-dasharray=\"{}\"", line.dashes);
    return fmt::format("<polyline class=\"{}\" fill=\"none\" stroke=\"{}\" stroke-width=\"{:g}\"{} "
                       "stroke-linejoin=\"round\" points=\"{}\"/>\n",
                       Escaped(line.name), line.color, line.width, dashes, points);
}

std::string BalancePlot::Level(const std::string& title, const std::vector<Line>& lines,
                               const std::vector<Mark>& marks) const {
    std::string svg = Frame(title, "track position");
    // Marks go in before the lines, so the counts are painted over them. Among the lines, a later
    // one covers an earlier one.
    for (const Mark& mark : marks) {
        svg += fmt::format(
            "<line x1=\"{0:.1f}\" x2=\"{0:.1f}\" y1=\"{1}\" y2=\"{2}\" stroke=\"{3}\" "
            "stroke-dasharray=\"4 3\"/><text x=\"{4:.1f}\" y=\"{5}\" font-size=\"10\">{6}</text>\n",
            X(mark.z), Top, Height - Bottom, Ink, X(mark.z) + 3, Top + 12, Escaped(mark.label));
    }
    // Starts to the right of the title, which shares this strip. Each entry advances by an
    // estimated text width: an 11-character name takes 24 + 82.5 = 106.5 pixels.
    float legend = Left + 200;
    for (const Line& line : lines) {
        svg += Polyline(line);
        svg += fmt::format("<rect x=\"{:.0f}\" y=\"8\" width=\"14\" height=\"5\" fill=\"{}\"/>"
                           "<text x=\"{:.0f}\" y=\"16\">{}</text>\n",
                           legend, line.color, legend + 18, Escaped(line.name));
        legend += 24 + 7.5f * static_cast<float>(line.name.size());
    }
    return svg + "</svg>\n";
}

std::string BalancePlot::Difficulty(const std::vector<std::optional<float>>& fractions) {
    // The scale spans at least 0 to 100 percent and widens only for fractions outside that, such
    // as a negative margin.
    float low = 0;
    float high = 100;
    for (const auto& fraction : fractions) {
        if (fraction) {
            low = std::min(low, *fraction * 100);
            high = std::max(high, *fraction * 100);
        }
    }
    // Half a level of space on either side keeps the first and last dots off the frame's edges.
    const BalancePlot plot(0.5f, static_cast<float>(fractions.size()) + 0.5f, low, high, "%");
    std::string svg = plot.Frame(
        "Difficulty: each level's tightest margin, as a share of the teeth that can reach it", "level");
    std::string points;
    std::string dots;
    for (std::size_t i = 0; i < fractions.size(); ++i) {
        // A level without a fraction gets no dot but keeps its place on the axis; the line joins
        // its neighbours directly.
        if (!fractions[i]) {
            continue;
        }
        const float x = plot.X(static_cast<float>(i + 1));
        const float y = plot.Y(*fractions[i] * 100);
        points += fmt::format("{:.1f},{:.1f} ", x, y);
        dots += fmt::format("<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"3.5\" fill=\"#c0392b\"/>\n", x, y);
    }
    if (!points.empty()) {
        points.pop_back();
    }
    svg += fmt::format("<polyline class=\"difficulty\" fill=\"none\" stroke=\"#c0392b\" stroke-width=\"2\" "
                       "points=\"{}\"/>\n",
                       points);
    // The dots are collected separately so that they are painted on top of the line.
    return svg + dots + "</svg>\n";
}

} // namespace Varnholt::Tools
