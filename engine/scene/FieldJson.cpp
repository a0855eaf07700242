/*
 * Checks and converts single JSON values into field values for the loaders in the header. The
 * templates there call the Detail functions for work that does not depend on their type, and the
 * ReadFieldValue overloads mostly forward to them. A value of the wrong form ends in context.Fail,
 * which throws, so code after a check can rely on it. The context also resolves object ids and
 * template paths.
 */
#include "scene/FieldJson.hpp"

#include "core/Space.hpp"
#include "scene/World.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Kiln {

namespace Detail {

// Gives the first match in the object's component order, or null. The Ref<T> reader passes its own
// cast as the function pointer, so this code needs no knowledge of T.
Component* FindComponentOfType(SceneObject& object, bool (*matches)(Component&)) {
    for (const auto& component : object.Components()) {
        if (matches(*component)) {
            return component.get();
        }
    }
    return nullptr;
}

namespace {
float ReadNumber(const Json& value, FieldLoadContext& context) {
    if (!value.is_number()) {
        context.Fail("expected a number, got " + value.dump());
    }
    const double number = value.get<double>();
    // Tested as a double, before narrowing: 1e39 is finite here but beyond the largest float.
    if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) {
        context.Fail("number is not finite: " + value.dump());
    }
    return static_cast<float>(number);
}

std::string DescribeEnumCases(const std::vector<std::string_view>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += (i ? ", " : "") + std::string(names[i]);
    }
    return text;
}

// Edits (insert, delete, replace a letter) from one name to the other, ignoring case.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    // A single row of the edit table is enough. After pass i, row[j] holds the distance between
    // the first i letters of a and the first j letters of b; the starting row is the cost of
    // inserting j letters into an empty name.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Saved before it is overwritten, because the next column needs it as its diagonal.
            const std::size_t above = row[j];
            // tolower is undefined for negative values, which a plain char can hold for non-ASCII
            // bytes.
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            // In order: delete a letter of a, insert a letter of b, or replace one, which is free
            // when the letters match.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// " (did you mean 'X'?)" when a case is a slip of a letter or two from the name given, else nothing.
std::string SuggestEnumCase(const std::vector<std::string_view>& names, const Json& given) {
    constexpr std::size_t MaxSlip = 2;
    if (!given.is_string()) {
        return {};
    }
    const std::string text = given.get<std::string>();
    std::string_view best;
    std::size_t bestDistance = MaxSlip + 1;
    for (std::string_view name : names) {
        const std::size_t distance = EditDistance(text, name);
        // The edits must also be fewer than half the name's letters, or short names would match
        // almost anything: one slip is accepted for "Fast" (2 < 4) but not for "On" (2 < 2 fails),
        // and two slips need at least five letters. On a tie the earlier case stays.
        if (distance < bestDistance && distance * 2 < name.size()) {
            best = name;
            bestDistance = distance;
        }
    }
    return best.empty() ? std::string() : " (did you mean '" + std::string(best) + "'?)";
}
} // namespace

// Null is a valid, empty reference, while an id or path that resolves to nothing is an error, so a
// null result always means the content said null.
SceneObject* ReadObjectReference(const Json& value, FieldLoadContext& context) {
    if (value.is_null()) {
        return nullptr;
    }
    // The size test rejects objects with extra keys, and contains must come before the index,
    // since indexing a const Json with a missing key is undefined.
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

// The view points into the string held by the JSON value, so it is good only while that value
// lives unchanged.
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

bool ParseHexColor(const std::string& text, Color& out) {
    // With seven or nine characters the digits after '#' come in whole pairs, so text[i + 1] below
    // stays in range.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return false;
    }
    // Alpha stays 1 when the text has no fourth pair.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        const int hi = HexDigit(text[i]);
        const int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) {
            return false;
        }
        // "#FF8000" gives 255 / 255 = 1, 128 / 255 = about 0.5, and 0.
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}
} // namespace

namespace {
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
    // Array channels are taken as written, without scaling or clamping to 0..1; a missing alpha is
    // 1.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < value.size(); ++i) {
        channels[i] = ReadNumber(value[i], context);
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

// Writes each element as it is read, so a bad third number leaves the first two already changed;
// the caller discards the object when the error is thrown.
template <int N>
void ReadNumbers(const Json& value, glm::vec<N, float>& out, FieldLoadContext& context) {
    if (!value.is_array() || static_cast<int>(value.size()) != N) {
        context.Fail("expected an array of " + std::to_string(N) + " numbers, got " + value.dump());
    }
    for (int i = 0; i < N; ++i) {
        out[i] = ReadNumber(value[static_cast<std::size_t>(i)], context);
    }
}
} // namespace

void FailEnum(const Json& value, const std::vector<std::string_view>& names, FieldLoadContext& context) {
    context.Fail("expected one of " + DescribeEnumCases(names) + ", got " + value.dump() +
                 SuggestEnumCase(names, value));
}

void FailWholeNumber(const Json& value, FieldLoadContext& context) {
    context.Fail("expected a whole number, got " + value.dump());
}

void FailOutOfRange(const Json& value, FieldLoadContext& context) {
    context.Fail("number out of range: " + value.dump());
}

// List loading calls this before clearing its target, so a value of the wrong kind leaves the old
// list in place.
void RequireArray(const Json& value, FieldLoadContext& context) {
    if (!value.is_array()) {
        context.Fail("expected an array, got " + value.dump());
    }
}

void RequireObject(const Json& value, FieldLoadContext& context) {
    if (!value.is_object()) {
        context.Fail("expected an object, got " + value.dump());
    }
}

} // namespace Detail

void ReadFieldValue(const Json& value, bool& out, FieldLoadContext& context) {
    if (!value.is_boolean()) {
        context.Fail("expected true or false");
    }
    out = value.get<bool>();
}

void ReadFieldValue(const Json& value, float& out, FieldLoadContext& context) {
    out = Detail::ReadNumber(value, context);
}

void ReadFieldValue(const Json& value, double& out, FieldLoadContext& context) {
    out = Detail::ReadNumber(value, context);
}

void ReadFieldValue(const Json& value, std::string& out, FieldLoadContext& context) {
    if (!value.is_string()) {
        context.Fail("expected a string, got " + value.dump());
    }
    out = value.get<std::string>();
}

void ReadFieldValue(const Json& value, Vec2& out, FieldLoadContext& context) {
    Detail::ReadNumbers(value, out, context);
}

void ReadFieldValue(const Json& value, Vec3& out, FieldLoadContext& context) {
    Detail::ReadNumbers(value, out, context);
}

void ReadFieldValue(const Json& value, Vec4& out, FieldLoadContext& context) {
    Detail::ReadNumbers(value, out, context);
}

// The angles go into a local first, so the rotation is untouched if one of them fails to read.
void ReadFieldValue(const Json& value, Quat& out, FieldLoadContext& context) {
    Vec3 euler{};
    ReadFieldValue(value, euler, context);
    out = Space::FromEuler(euler);
}

void ReadFieldValue(const Json& value, Color& out, FieldLoadContext& context) {
    out = Detail::ReadColor(value, context);
}

void ReadFieldValue(const Json& value, ObjectRef& out, FieldLoadContext& context) {
    out = Detail::ReadObjectReference(value, context);
}

} // namespace Kiln
