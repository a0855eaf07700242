/*
 * Rasterises outlines by scanline sampling and blends them into a floating point picture. Paint
 * has CoveredSamples count the sample points inside each pixel, turns the counts into alpha and
 * mixes the colour over what _pixels holds, so the order of Paint calls decides what ends up on
 * top. CoveredSamples works in sample units, Samples to a pixel, on edges that EdgesOf has already
 * scaled. Bytes only reads the result, and can be called between paints.
 */
#include "Picture.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace SpriteSheetTool {
namespace {

// In sample units, with y0 always less than y1, so dividing by y1 - y0 never divides by zero.
struct Edge {
    double x0, y0, x1, y1;
    int winding; // +1 going down, -1 going up
};

struct Crossing {
    double x;
    int winding;
};

std::vector<Edge> EdgesOf(const Outline& outline, double toSamples) {
    std::vector<Edge> edges;
    for (const Polygon& polygon : outline.polygons) {
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const Point& a = polygon[i];
            // The modulo joins the last point back to the first.
            const Point& b = polygon[(i + 1) % polygon.size()];
            if (a.y == b.y) {
                continue; // a level edge crosses no sample row
            }
            const bool down = a.y < b.y;
            const Point& top = down ? a : b;
            const Point& bottom = down ? b : a;
            edges.push_back({top.x * toSamples, top.y * toSamples, bottom.x * toSamples, bottom.y * toSamples,
                             down ? 1 : -1});
        }
    }
    return edges;
}

// The low bit also tells odd from even for negative windings. Two overlapping shapes turning the
// same way give 2: inside for NonZero, a hole for EvenOdd.
bool Inside(int winding, FillRule rule) {
    return rule == FillRule::NonZero ? winding != 0 : (winding & 1) != 0;
}

} // namespace

Picture::Picture(int width, int height) : _width(width), _height(height) {
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096) {
        throw std::invalid_argument("a picture is 1 to 4096 pixels each way");
    }
    _pixels.assign(static_cast<std::size_t>(width) * height, {0, 0, 0, 0});
}

// How many of each pixel's sample points lie inside: along every row of sample points, the crossings of
// the outline's edges give the spans inside, and each span adds its points to the pixels it passes.
std::vector<int> Picture::CoveredSamples(const Outline& outline, FillRule rule, double scale) const {
    std::vector<int> covered(_pixels.size(), 0);
    const std::vector<Edge> edges = EdgesOf(outline, scale * Samples);
    std::vector<Crossing> crossings;
    const int sampleWidth = _width * Samples;
    for (int row = 0; row < _height * Samples; ++row) {
        const double y = row + 0.5;
        crossings.clear();
        for (const Edge& e : edges) {
            // Half-open, so a corner lying exactly on a sample row counts once: of edges 0 to 2.5
            // and 2.5 to 5, only the second crosses y = 2.5.
            if (y >= e.y0 && y < e.y1) {
                crossings.push_back({e.x0 + (y - e.y0) / (e.y1 - e.y0) * (e.x1 - e.x0), e.winding});
            }
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
        int winding = 0;
        int* pixelRow = covered.data() + static_cast<std::size_t>(row / Samples) * _width;
        for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += crossings[i].winding;
            if (!Inside(winding, rule)) {
                continue;
            }
            // The sample points x + 0.5 within [crossing i, crossing i + 1).
            const int first = std::clamp(static_cast<int>(std::ceil(crossings[i].x - 0.5)), 0, sampleWidth);
            // A span from 3.2 to 9.7 gives first 3 and end 10: five points for pixel 0 and two for
            // pixel 1. Clamping drops what lies outside the picture.
            const int end = std::clamp(static_cast<int>(std::ceil(crossings[i + 1].x - 0.5)), 0, sampleWidth);
            for (int x = first; x < end; ++x) {
                ++pixelRow[x / Samples];
            }
        }
    }
    return covered;
}

void Picture::Paint(const Outline& outline, Colour colour, FillRule rule, double scale) {
    const std::vector<int> covered = CoveredSamples(outline, rule, scale);
    constexpr double All = Samples * Samples;
    for (std::size_t i = 0; i < _pixels.size(); ++i) {
        const double alpha = colour.a * covered[i] / All;
        if (alpha <= 0) {
            continue;
        }
        auto& p = _pixels[i];
        const double keep = 1 - alpha;
        // The colour is straight, so it is multiplied by alpha here; p is premultiplied already
        // and is only scaled by what stays visible.
        p = {colour.r * alpha + p[0] * keep, colour.g * alpha + p[1] * keep, colour.b * alpha + p[2] * keep,
             alpha + p[3] * keep};
    }
}

std::vector<std::uint8_t> Picture::Bytes() const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(_pixels.size() * 4);
    for (const auto& p : _pixels) {
        for (const double channel : p) {
            // Clamped before the cast, because a channel rounding to 256 would wrap to 0.
            bytes.push_back(static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0, 1.0) * 255)));
        }
    }
    return bytes;
}

} // namespace SpriteSheetTool
