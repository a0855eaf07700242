/*
 * Turns path data and simple shapes into polygons with straight edges, in drawing units.
 * PathReader walks the text once: each command moves the pen and extends the current subpath,
 * which joins the finished ones when a move, a Z or the end of the text is reached. FromPathData
 * treats those subpaths as areas to fill, while LinesFromPathData keeps them as lines for Stroke,
 * which builds overlapping pieces around them. Bad path data, star settings or stroke widths throw
 * std::invalid_argument.
 */
#include "Outline.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <stdexcept>

namespace SpriteSheetTool {
namespace {

// Edges per curve whatever its size, so a larger curve gets longer edges.
constexpr int CurveSteps = 24;

// The shoelace sum; the modulo joins the last point to the first. The sign tells the turning
// direction: (0,0), (1,0), (1,1), (0,1) gives +1, and the same points reversed give -1.
double SignedArea(const Polygon& polygon) {
    double area = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Point& a = polygon[i];
        const Point& b = polygon[(i + 1) % polygon.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area / 2;
}

// Overlapping pieces that turn the same way add up under the non-zero fill rule; opposite turns
// would cancel and leave a hole.
Polygon TurningOneWay(Polygon polygon) {
    if (SignedArea(polygon) < 0) {
        return Polygon(polygon.rbegin(), polygon.rend());
    }
    return polygon;
}

// Four edges per unit of radius, at least 24: radius 6 gives 24, radius 10 gives 40.
int CircleSteps(double radius) {
    return std::max(24, static_cast<int>(std::ceil(radius * 4)));
}

// Reads SVG path data into subpaths, each with a flag saying whether a Z closed it.
class PathReader {
public:
    // Keeps only a view, so the text must outlive the reader.
    explicit PathReader(std::string_view data) : _data(data) {}

    std::vector<std::pair<Polygon, bool>> Read() {
        char command = 0;
        // The comma operator skips separators before the end test, so trailing spaces end the loop
        // instead of reaching Apply.
        while (SkipSpace(), _at < _data.size()) {
            if (std::isalpha(static_cast<unsigned char>(_data[_at]))) {
                command = _data[_at++];
            } else if (command == 0) {
                Fail("path data must start with a command");
            }
            Apply(command);
            // "M 1 1 2 2" therefore moves to (1, 1) and draws a line to (2, 2).
            if (command == 'M') {
                command = 'L'; // coordinates after a move are lines
            } else if (command == 'm') {
                command = 'l';
            }
        }
        EndSubpath(false);
        return std::move(_subpaths);
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw std::invalid_argument(what + " at character " + std::to_string(_at) + " of \"" +
                                    std::string(_data) + "\"");
    }

    void SkipSpace() {
        while (_at < _data.size() &&
               (std::isspace(static_cast<unsigned char>(_data[_at])) || _data[_at] == ',')) {
            ++_at;
        }
    }

    double Number() {
        SkipSpace();
        // strtod needs a terminated string, which a view does not promise, hence the copy. It
        // stops where the number ends, so "1-2" reads as 1 and then -2.
        const std::string rest(_data.substr(_at, 64));
        char* end = nullptr;
        const double value = std::strtod(rest.c_str(), &end);
        // The finite check turns away overflow such as 1e999, as well as the "inf" and "nan" that
        // strtod accepts.
        if (end == rest.c_str() || !std::isfinite(value)) {
            Fail("expected a number");
        }
        _at += static_cast<std::size_t>(end - rest.c_str());
        return value;
    }

    Point PointAfter(bool relative) {
        const double x = Number();
        const double y = Number();
        return relative ? Point{_pen.x + x, _pen.y + y} : Point{x, y};
    }

    void EndSubpath(bool closed) {
        if (_current.size() >= 2) {
            _subpaths.emplace_back(std::move(_current), closed);
        }
        _current.clear();
    }

    // The start point is added only with the first line, so a move alone leaves no subpath, and
    // drawing after a Z begins a new one at the pen.
    void LineTo(Point to) {
        if (_current.empty()) {
            _current.push_back(_pen);
        }
        _current.push_back(to);
        _pen = to;
    }

    void CubicTo(Point c1, Point c2, Point to) {
        // Copied because LineTo moves the pen at each step. At t = 1 the first three weights are
        // 0, so the curve ends exactly on its end point.
        const Point from = _pen;
        for (int i = 1; i <= CurveSteps; ++i) {
            const double t = static_cast<double>(i) / CurveSteps;
            const double u = 1 - t;
            const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
            LineTo(
                {a * from.x + b * c1.x + c * c2.x + d * to.x, a * from.y + b * c1.y + c * c2.y + d * to.y});
        }
    }

    // Raises the curve to an equal cubic, each control two thirds of the way to the quadratic's:
    // (0,0), (3,3), (6,0) gets controls (2,2) and (4,2).
    void QuadraticTo(Point control, Point to) {
        const Point from = _pen;
        CubicTo({from.x + (control.x - from.x) * 2 / 3, from.y + (control.y - from.y) * 2 / 3},
                {to.x + (control.x - to.x) * 2 / 3, to.y + (control.y - to.y) * 2 / 3}, to);
    }

    void Apply(char command) {
        const bool relative = std::islower(static_cast<unsigned char>(command)) != 0;
        switch (std::toupper(static_cast<unsigned char>(command))) {
        case 'M':
            EndSubpath(false);
            _pen = PointAfter(relative);
            _start = _pen;
            break;
        case 'L':
            LineTo(PointAfter(relative));
            break;
        case 'H': {
            const double x = Number();
            LineTo({relative ? _pen.x + x : x, _pen.y});
            break;
        }
        case 'V': {
            const double y = Number();
            LineTo({_pen.x, relative ? _pen.y + y : y});
            break;
        }
        case 'C': {
            // Reading points leaves the pen still, so all three relative points are measured from
            // the curve's start.
            const Point c1 = PointAfter(relative);
            const Point c2 = PointAfter(relative);
            CubicTo(c1, c2, PointAfter(relative));
            break;
        }
        case 'Q': {
            const Point control = PointAfter(relative);
            QuadraticTo(control, PointAfter(relative));
            break;
        }
        case 'Z':
            EndSubpath(true);
            // A relative command after Z is measured from the subpath's start.
            _pen = _start;
            break;
        default:
            // Read has already passed the letter; stepping back makes the message point at it.
            --_at;
            Fail(std::string("unknown path command '") + command + "'");
        }
    }

    std::string_view _data;
    std::size_t _at = 0;
    Point _pen;
    Point _start;
    Polygon _current;
    std::vector<std::pair<Polygon, bool>> _subpaths;
};

} // namespace

Outline Outline::FromPathData(std::string_view data) {
    Outline outline;
    for (auto& subpath : PathReader(data).Read()) {
        // Fewer than three points enclose no area. The closed flag is ignored, as a filled polygon
        // joins its ends anyway.
        if (subpath.first.size() >= 3) {
            outline.polygons.push_back(std::move(subpath.first));
        }
    }
    return outline;
}

std::vector<Polygon> Outline::LinesFromPathData(std::string_view data) {
    std::vector<Polygon> lines;
    for (auto& subpath : PathReader(data).Read()) {
        if (subpath.second) {
            subpath.first.push_back(subpath.first.front()); // a closed line returns to its start
        }
        lines.push_back(std::move(subpath.first));
    }
    return lines;
}

Outline Outline::Circle(Point centre, double radius) {
    Polygon circle;
    const int steps = CircleSteps(radius);
    for (int i = 0; i < steps; ++i) {
        const double angle = 2 * std::numbers::pi * i / steps;
        circle.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
    return {{circle}};
}

// Corners alternate between the radii, starting at an outer one straight up (y grows downwards)
// when the turn is 0. Five points give 10 corners, 36 degrees apart.
Outline Outline::Star(Point centre, double outer, double inner, int points, double turnDegrees) {
    // The negated comparisons also reject NaN; an inner radius of 0 passes.
    if (points < 2 || !(outer > 0) || !(inner >= 0)) {
        throw std::invalid_argument("a star needs at least 2 points and radii above 0");
    }
    Polygon star;
    const double turn = turnDegrees * std::numbers::pi / 180;
    for (int i = 0; i < points * 2; ++i) {
        const double angle = turn - std::numbers::pi / 2 + std::numbers::pi * i / points;
        const double radius = i % 2 == 0 ? outer : inner;
        star.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
    return {{star}};
}

Outline Outline::RoundedRect(double x, double y, double width, double height, double radius) {
    // Limits the radius to half the shorter side: 10 x 4 with radius 5 gets 2. Neither side may be
    // negative, as clamp needs ordered bounds.
    const double r = std::clamp(radius, 0.0, std::min(width, height) / 2);
    Polygon rect;
    const Point corners[] = {
        {x + width - r, y + r}, {x + width - r, y + height - r}, {x + r, y + height - r}, {x + r, y + r}};
    constexpr int CornerSteps = 12;
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i <= CornerSteps; ++i) {
            // Corner 0 sweeps from -90 to 0 degrees, corner 1 from 0 to 90, and so on, matching
            // the order of the centres above; the straight sides are the edges between arcs.
            const double angle = std::numbers::pi / 2 * (c - 1 + static_cast<double>(i) / CornerSteps);
            rect.push_back({corners[c].x + r * std::cos(angle), corners[c].y + r * std::sin(angle)});
        }
    }
    return {{rect}};
}

// Puts a disc on every point and a rectangle along every segment, which gives round joints and
// ends. Fill the result with the non-zero rule, since even-odd would cut out the overlaps.
Outline Outline::Stroke(const std::vector<Polygon>& lines, double width) {
    if (!(width > 0)) {
        throw std::invalid_argument("a stroke needs a width above 0");
    }
    Outline outline;
    const double half = width / 2;
    for (const Polygon& line : lines) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            outline.polygons.push_back(TurningOneWay(Circle(line[i], half).polygons.front()));
        }
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            const Point& a = line[i];
            const Point& b = line[i + 1];
            const double length = std::hypot(b.x - a.x, b.y - a.y);
            // Repeated points would divide by zero below; their discs already cover the spot.
            if (length <= 0) {
                continue;
            }
            // The segment's normal, half a width long: from (0,0) to (4,0) with width 2 it is (0,
            // 1), so the rectangle spans y from -1 to 1.
            const double nx = -(b.y - a.y) / length * half, ny = (b.x - a.x) / length * half;
            outline.polygons.push_back(TurningOneWay(
                {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}));
        }
    }
    return outline;
}

} // namespace SpriteSheetTool
