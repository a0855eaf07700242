/*
 * Turns single JSON values into numbers, colours, asset paths and object references for the field
 * loader's templates. Each reader checks the shape of the value before using it and reports a
 * mismatch through FieldLoadContext::Fail, which adds the current file, object and field path and
 * throws. Since Fail does not return, the code after a check can rely on what was checked, and a
 * reader may end in Fail without a return value.
 */
#include "scene/FieldJson.hpp"

#include "scene/World.hpp"

namespace Kiln {

void FieldLoadContext::Fail(const std::string& message) const {
    // Only the parts that are set appear, so the separators depend on what came before:
    // level.json, Door and speed give: level.json: object "Door", field "speed": message.
    std::string where = file.empty() ? "" : file;
    if (!object.empty()) {
        where += (where.empty() ? "" : ": ") + std::string("object \"") + object + "\"";
    }
    if (!field.empty()) {
        where += (where.empty() ? "" : ", ") + std::string("field \"") + field + "\"";
    }
    throw ContentError(where.empty() ? message : where + ": " + message);
}

namespace Detail {

// Returns the first match in component order. The type test comes in as a function pointer, such
// as IsComponentOf<Target>, so this loop needs no template.
Component* FindComponentOfType(SceneObject& object, bool (*matches)(Component&)) {
    for (const auto& component : object.Components()) {
        if (matches(*component)) {
            return component.get();
        }
    }
    return nullptr;
}

float ReadNumber(const Json& value, FieldLoadContext& context) {
    if (!value.is_number()) {
        context.Fail("expected a number, got " + value.dump());
    }
    // Checked as a double before narrowing: 1e39 is a valid double but exceeds the float maximum
    // of about 3.4e38, so it is rejected here.
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) {
        context.Fail("number is not finite: " + value.dump());
    }
    return static_cast<float>(number);
}

SceneObject* ReadObjectReference(const Json& value, FieldLoadContext& context) {
    if (value.is_null()) {
        return nullptr;
    }
    // Exactly one key is required, so an object holding both "ref" and "template" is an error.
    // contains must come before the lookup, because indexing a const Json needs an existing key.
    if (value.is_object() && value.size() == 1 && value.contains("ref") && value["ref"].is_string()) {
        const auto id = value["ref"].get<std::string>();
        SceneObject* found = context.FindObject(id);
        if (!found) {
            context.Fail("dangling reference to \"" + id + "\"");
        }
        return found;
    }
    if (value.is_object() && value.size() == 1 && value.contains("template") &&
        value["template"].is_string()) {
        const auto path = value["template"].get<std::string>();
        SceneObject* found = context.LoadTemplate(path);
        if (!found) {
            context.Fail("missing template \"" + path + "\"");
        }
        return found;
    }
    context.Fail("expected null, {\"ref\": id} or {\"template\": path}, got " + value.dump());
}

// The view points into the JSON string itself, so it is valid only while that value lives
// unchanged. get_ref matters here: get would make a temporary copy and leave the view dangling.
std::string_view ReadAssetPath(const Json& value, FieldLoadContext& context) {
    if (value.is_string()) {
        return value.get_ref<const std::string&>();
    }
    if (value.is_object() && value.size() == 1 && value.contains("asset") && value["asset"].is_string()) {
        return value["asset"].get_ref<const std::string&>();
    }
    context.Fail("expected {\"asset\": path}, got " + value.dump());
}

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Writes out only on success. The accepted lengths leave 6 or 8 digits after the #, so text[i + 1]
// is always in range. "#FF8000" gives 255, 128 and 0, that is 1, about 0.502 and 0, with alpha
// left at 1.
bool ParseHexColor(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return false;
    }
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        const int hi = HexDigit(text[i]);
        const int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) {
            return false;
        }
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}
} // namespace

Color ReadColor(const Json& value, FieldLoadContext& context) {
    Color color;
    if (value.is_string()) {
        if (!ParseHexColor(value.get<std::string>(), color)) {
            context.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + value.dump());
        }
        return color;
    }
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) {
        context.Fail("expected a colour [r, g, b] or [r, g, b, a], got " + value.dump());
    }
    // Array channels are taken as written, neither divided by 255 nor clamped; a missing fourth
    // one leaves alpha at 1.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < value.size(); ++i) {
        channels[i] = ReadNumber(value[i], context);
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

std::string DescribeEnumCases(const std::vector<std::string_view>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += (i ? ", " : "") + std::string(names[i]);
    }
    return text;
}

} // namespace Detail
} // namespace Kiln
