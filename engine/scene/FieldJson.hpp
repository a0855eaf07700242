// Loading declared fields from content JSON. Every field is set by name from the component's one field
// list; a field missing from the file keeps its constructor value. Errors name the file, the object and
// the field path (ContentError), and loading never half-succeeds silently: the caller discards what it
// was building when an error is thrown.
//
// Value forms: numbers, booleans and strings as themselves; enumerations by case name (or index);
// vectors as [x, y, z]; rotations as Euler degrees [x, y, z]; colours as [r, g, b, a] or "#RRGGBB[AA]";
// references as {"ref": "<object id in this file>"} or {"template": "<resource path>"}; assets as
// {"asset": "<resource path>"}; lists as arrays; dictionaries as objects; settings records as objects.
#pragma once

#include "core/Space.hpp"
#include "core/Types.hpp"
#include "scene/Fields.hpp"
#include "scene/Ref.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

namespace Kiln {

using Json = nlohmann::json;

class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What field loading needs from whoever is loading: references by id, templates and assets by path,
// and where it is (for messages).
class FieldLoadContext {
public:
    virtual ~FieldLoadContext() = default;
    virtual SceneObject* FindObject(std::string_view id) = 0;     // null when unknown
    virtual SceneObject* LoadTemplate(std::string_view path) = 0; // null when missing
    virtual std::shared_ptr<void> LoadAsset(std::string_view path, std::type_index type) = 0;

    [[noreturn]] void Fail(const std::string& message) const;
    std::string file;
    std::string object;
    std::string field; // the field path being read, e.g. "cameraStates.Normal"
};

namespace Detail {
Component* FindComponentOfType(SceneObject& object, bool (*matches)(Component&));
float ReadNumber(const Json& value, FieldLoadContext& context);
SceneObject* ReadObjectReference(const Json& value, FieldLoadContext& context);
std::string_view ReadAssetPath(const Json& value, FieldLoadContext& context);
Color ReadColor(const Json& value, FieldLoadContext& context);
std::string DescribeEnumCases(const std::vector<std::string_view>& names);

template <class T>
bool IsComponentOf(Component& component) {
    return dynamic_cast<T*>(&component) != nullptr;
}

// Field shapes, as traits: a condition such as `requires {typename T::x;} && is_same_v<T, ...T::x...>`
// does not stop at the first operand, so it would fail to compile for every type without T::x.
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class V, class C, class A>
struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type {};
} // namespace Detail

template <class T>
void ReadFieldValue(const Json& value, T& out, FieldLoadContext& context);

template <class T>
void LoadDeclaredFields(T& object, const Json& fields, FieldLoadContext& context) {
    if (!fields.is_object()) {
        context.Fail("expected an object of fields");
    }
    const std::string prefix = context.field.empty() ? "" : context.field + ".";
    for (const auto& item : fields.items()) {
        const std::string& key = item.key();
        const Json& value = item.value();
        bool known = false;
        ForEachField(object, [&](std::string_view name, auto& member) {
            if (!known && name == key) {
                known = true;
                const std::string saved = context.field;
                context.field = prefix + key;
                ReadFieldValue(value, member, context);
                context.field = saved;
            }
        });
        if (!known) {
            const std::string saved = context.field;
            context.field = prefix + key;
            context.Fail("unknown field");
        }
    }
}

template <class T>
void ReadFieldValue(const Json& value, T& out, FieldLoadContext& context) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) {
            context.Fail("expected true or false");
        }
        out = value.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(NamedEnum<T>, "an enumeration field needs Kiln::EnumNames");
        std::vector<std::string_view> names;
        for (const auto& [v, name] : EnumNames<T>::values) {
            names.push_back(name);
            if ((value.is_string() && value.get<std::string>() == name) ||
                (value.is_number_integer() && value.get<long long>() == static_cast<long long>(v))) {
                out = v;
                return;
            }
        }
        context.Fail("expected one of " + Detail::DescribeEnumCases(names) + ", got " + value.dump());
    } else if constexpr (std::is_integral_v<T>) {
        if (!value.is_number_integer()) {
            context.Fail("expected a whole number, got " + value.dump());
        }
        const long long v = value.get<long long>();
        if (v < static_cast<long long>(std::numeric_limits<T>::min()) ||
            v > static_cast<long long>(std::numeric_limits<T>::max())) {
            context.Fail("number out of range: " + value.dump());
        }
        out = static_cast<T>(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        out = static_cast<T>(Detail::ReadNumber(value, context));
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) {
            context.Fail("expected a string, got " + value.dump());
        }
        out = value.get<std::string>();
    } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4>) {
        constexpr int n = T::length();
        if (!value.is_array() || static_cast<int>(value.size()) != n) {
            context.Fail("expected an array of " + std::to_string(n) + " numbers, got " + value.dump());
        }
        for (int i = 0; i < n; ++i) {
            out[i] = Detail::ReadNumber(value[static_cast<std::size_t>(i)], context);
        }
    } else if constexpr (std::is_same_v<T, Quat>) {
        Vec3 euler{};
        ReadFieldValue(value, euler, context);
        out = Space::FromEuler(euler);
    } else if constexpr (std::is_same_v<T, Color>) {
        out = Detail::ReadColor(value, context);
    } else if constexpr (std::is_same_v<T, ObjectRef>) {
        out = Detail::ReadObjectReference(value, context);
    } else if constexpr (requires { typename T::ComponentRefTag; }) {
        using Target = typename T::element_type;
        SceneObject* object = Detail::ReadObjectReference(value, context);
        if (!object) {
            out = nullptr;
            return;
        }
        Component* found = Detail::FindComponentOfType(*object, &Detail::IsComponentOf<Target>);
        if (!found) {
            context.Fail("the referenced object has no component of the expected type");
        }
        out = T(dynamic_cast<Target*>(found));
    } else if constexpr (Detail::IsSharedPtr<T>::value) {
        using Asset = typename T::element_type;
        if (value.is_null()) {
            out = nullptr;
            return;
        }
        const std::string_view path = Detail::ReadAssetPath(value, context);
        auto loaded = context.LoadAsset(path, typeid(std::remove_const_t<Asset>));
        if (!loaded) {
            context.Fail("missing asset \"" + std::string(path) + "\"");
        }
        out = std::static_pointer_cast<Asset>(loaded);
    } else if constexpr (Detail::IsVector<T>::value) {
        if (!value.is_array()) {
            context.Fail("expected an array, got " + value.dump());
        }
        out.clear();
        out.resize(value.size());
        const std::string saved = context.field;
        for (std::size_t i = 0; i < value.size(); ++i) {
            context.field = saved + "[" + std::to_string(i) + "]";
            ReadFieldValue(value[i], out[i], context);
        }
        context.field = saved;
    } else if constexpr (Detail::IsStringMap<T>::value) {
        if (!value.is_object()) {
            context.Fail("expected an object, got " + value.dump());
        }
        out.clear();
        const std::string saved = context.field;
        for (const auto& [key, item] : value.items()) {
            context.field = saved + "." + key;
            ReadFieldValue(item, out[key], context);
        }
        context.field = saved;
    } else if constexpr (HasFields<T>) {
        LoadDeclaredFields(out, value, context);
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be loaded from content");
    }
}

} // namespace Kiln
