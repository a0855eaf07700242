/*
 * Reads a JSON drawing into layers of ready outlines and paints them in order. Load parses the
 * text and hands it to Parse, which turns each layer's shape into a fill outline and, when
 * stroked, a stroke outline, so that Paint needs only a scale and can be called for many sizes.
 * Problems found while reading surface as std::invalid_argument, prefixed with the place where
 * they occurred.
 */
#include "VectorDrawing.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace SpriteSheetTool {
namespace {

using Json = nlohmann::json;

// Checks the container, the index and the value in one go, so a short array fails with the same
// message as a wrong type. Elements beyond those asked for are ignored.
double NumberAt(const Json& array, std::size_t i) {
    if (!array.is_array() || i >= array.size() || !array[i].is_number() ||
        !std::isfinite(array[i].get<double>())) {
        throw std::invalid_argument("expected an array of numbers, got " + array.dump());
    }
    return array[i].get<double>();
}

Colour ParseColour(const Json& value) {
    // A value that is not a string becomes empty text, which the length check below rejects.
    const std::string text = value.is_string() ? value.get<std::string>() : "";
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#' ||
        text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
        throw std::invalid_argument("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + value.dump());
    }
    // The digits were checked above, so stoi cannot fail here. "80" gives 128 / 255, about 0.502.
    const auto channel = [&](std::size_t at) { return std::stoi(text.substr(at, 2), nullptr, 16) / 255.0; };
    return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0};
}

// The layer's shape: as outlines to fill, and as lines to stroke.
void ReadShape(const Json& layer, Outline& fill, std::vector<Polygon>& lines) {
    // The first key found wins, in the order path, circle, rect, star. A path is read twice
    // because an open subpath is closed for filling but must stay open for stroking.
    if (layer.contains("path")) {
        const std::string data = layer.at("path").get<std::string>();
        fill = Outline::FromPathData(data);
        lines = Outline::LinesFromPathData(data);
        return;
    }
    if (layer.contains("circle")) {
        const Json& c = layer.at("circle");
        fill = Outline::Circle({NumberAt(c, 0), NumberAt(c, 1)}, NumberAt(c, 2));
    } else if (layer.contains("rect")) {
        const Json& r = layer.at("rect");
        fill = Outline::RoundedRect(NumberAt(r, 0), NumberAt(r, 1), NumberAt(r, 2), NumberAt(r, 3),
                                    layer.value("radius", 0.0));
    } else if (layer.contains("star")) {
        const Json& s = layer.at("star");
        fill = Outline::Star({NumberAt(s, 0), NumberAt(s, 1)}, NumberAt(s, 2), NumberAt(s, 3),
                             static_cast<int>(NumberAt(s, 4)), layer.value("turn", 0.0));
    } else {
        throw std::invalid_argument("a layer needs a \"path\", \"circle\", \"rect\" or \"star\"");
    }
    for (const Polygon& polygon : fill.polygons) {
        Polygon closed = polygon;
        // Stroke lines are open, so the first point is repeated at the end; without it the stroke
        // would miss the side from the last point back to the first.
        closed.push_back(polygon.front());
        lines.push_back(std::move(closed));
    }
}

} // namespace

VectorDrawing VectorDrawing::Parse(const Json& drawing, const std::string& file) {
    VectorDrawing result;
    std::string where = file;
    try {
        const Json& size = drawing.at("size");
        result._width = NumberAt(size, 0);
        result._height = NumberAt(size, 1);
        // Paint divides by both, so neither may be 0.
        if (!(result._width > 0 && result._height > 0)) {
            throw std::invalid_argument("the size must be above 0 both ways");
        }
        const Json& layers = drawing.at("layers");
        for (std::size_t i = 0; i < layers.size(); ++i) {
            where = file + ": layers[" + std::to_string(i) + "]";
            const Json& entry = layers.at(i);
            Layer layer;
            std::vector<Polygon> lines;
            ReadShape(entry, layer.fill, lines);
            layer.filled = entry.contains("fill");
            layer.stroked = entry.contains("stroke");
            if (!layer.filled && !layer.stroked) {
                throw std::invalid_argument("a layer needs a \"fill\" or a \"stroke\" colour");
            }
            if (layer.filled) {
                layer.fillColour = ParseColour(entry.at("fill"));
            }
            if (layer.stroked) {
                layer.strokeColour = ParseColour(entry.at("stroke"));
                // "width" is required once there is a stroke: at() throws when it is missing, and
                // the catch below adds the layer to the message.
                layer.stroke = Outline::Stroke(lines, entry.at("width").get<double>());
            }
            // The rule affects only the fill; a missing one means nonzero, and any other word is
            // an error rather than a silent default.
            const std::string rule = entry.value("fillRule", "nonzero");
            if (rule != "nonzero" && rule != "evenodd") {
                throw std::invalid_argument("fillRule is \"nonzero\" or \"evenodd\", got \"" + rule + "\"");
            }
            layer.rule = rule == "evenodd" ? FillRule::EvenOdd : FillRule::NonZero;
            result._layers.push_back(std::move(layer));
        }
    } catch (const std::exception& error) {
        // Also catches the JSON library's own exceptions, so callers see one type. `where` holds
        // the layer being read, as in "a.json: layers[2]: ...".
        throw std::invalid_argument(where + ": " + error.what());
    }
    return result;
}

VectorDrawing VectorDrawing::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::invalid_argument(path + ": cannot be read");
    }
    std::stringstream text;
    text << in.rdbuf();
    Json drawing;
    try {
        drawing = Json::parse(text.str());
    } catch (const Json::exception& error) {
        throw std::invalid_argument(path + ": " + error.what());
    }
    // Outside the try, since Parse puts the path into its own messages.
    return Parse(drawing, path);
}

Picture VectorDrawing::Paint(int width, int height) const {
    Picture picture(width, height);
    // The smaller ratio keeps the proportions and fits the whole drawing. A 100 x 50 drawing in
    // 200 x 200 pixels gets scale 2 and covers the top 100 rows; the rest stays transparent, as
    // nothing is centred.
    const double scale = std::min(width / _width, height / _height);
    for (const Layer& layer : _layers) {
        if (layer.filled) {
            picture.Paint(layer.fill, layer.fillColour, layer.rule, scale);
        }
        if (layer.stroked) {
            // Always NonZero, whatever the layer's rule: the pieces of a stroke overlap, and
            // EvenOdd would cut holes where they do.
            picture.Paint(layer.stroke, layer.strokeColour, FillRule::NonZero, scale);
        }
    }
    return picture;
}

} // namespace SpriteSheetTool
