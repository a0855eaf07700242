// Loading declared fields from content JSON. Every field is set by name from the component's one field
// list; a field missing from the file keeps its constructor value. Errors name the file, the object and
// the field path (ContentError), and loading never half-succeeds silently: the caller discards what it
// was building when an error is thrown.
//
// Value forms: numbers, booleans and strings as themselves; enumerations by case name (or index);
// vectors as [x, y, z]; rotations as Euler degrees [x, y, z]; colours as [r, g, b, a] or "#RRGGBB[AA]";
// references as {"ref": "<object id in this file>"} or {"template": "<resource path>"}; assets as
// {"asset": "<resource path>"}; lists as arrays; dictionaries as objects; settings records as objects.
//
// One ReadFieldValue overload per kind of value. A type with its own content form adds an overload in
// its namespace; the loaders below find it by argument-dependent lookup. This header brings the whole
// JSON library: include it only where fields are read (component registration, content loaders).
#pragma once

#include "core/Types.hpp"
#include "scene/FieldLoadContext.hpp"
#include "scene/Fields.hpp"
#include "scene/Json.hpp"
#include "scene/Ref.hpp"

#include <nlohmann/json.hpp>

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Kiln {

namespace Detail {
Component* FindComponentOfType(SceneObject& object, bool (*matches)(Component&));
SceneObject* ReadObjectReference(const Json& value, FieldLoadContext& context);
std::string_view ReadAssetPath(const Json& value, FieldLoadContext& context);
[[noreturn]] void FailEnum(const Json& value, const std::vector<std::string_view>& names,
                           FieldLoadContext& context);
[[noreturn]] void FailWholeNumber(const Json& value, FieldLoadContext& context);
[[noreturn]] void FailOutOfRange(const Json& value, FieldLoadContext& context);
void RequireArray(const Json& value, FieldLoadContext& context);
void RequireObject(const Json& value, FieldLoadContext& context);

template <class T>
bool IsComponentOf(Component& component) {
    return dynamic_cast<T*>(&component) != nullptr;
}

template <class T>
concept WholeNumber = std::is_integral_v<T> && !std::is_same_v<T, bool>;
} // namespace Detail

// The kinds of value, each read by its own function.
void ReadFieldValue(const Json& value, bool& out, FieldLoadContext& context);
template <NamedEnum T>
void ReadFieldValue(const Json& value, T& out, FieldLoadContext& context);
template <Detail::WholeNumber T>
void ReadFieldValue(const Json& value, T& out, FieldLoadContext& context);
void ReadFieldValue(const Json& value, float& out, FieldLoadContext& context);
void ReadFieldValue(const Json& value, double& out, FieldLoadContext& context);
void ReadFieldValue(const Json& value, std::string& out, FieldLoadContext& context);
void ReadFieldValue(const Json& value, Vec2& out, FieldLoadContext& context);
void ReadFieldValue(const Json& value, Vec3& out, FieldLoadContext& context);
void ReadFieldValue(const Json& value, Vec4& out, FieldLoadContext& context);
void ReadFieldValue(const Json& value, Quat& out, FieldLoadContext& context); // Euler degrees
void ReadFieldValue(const Json& value, Color& out, FieldLoadContext& context);
void ReadFieldValue(const Json& value, ObjectRef& out, FieldLoadContext& context);
template <class T>
void ReadFieldValue(const Json& value, Ref<T>& out, FieldLoadContext& context);
template <class T>
void ReadFieldValue(const Json& value, std::shared_ptr<T>& out, FieldLoadContext& context);
template <class T, class A>
void ReadFieldValue(const Json& value, std::vector<T, A>& out, FieldLoadContext& context);
template <class V, class C, class A>
void ReadFieldValue(const Json& value, std::map<std::string, V, C, A>& out, FieldLoadContext& context);
template <HasFields T>
void ReadFieldValue(const Json& value, T& out, FieldLoadContext& context);

// Sets every field named in `fields` (an object) on `object`; an unknown name is an error.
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
            context.field = prefix + key;
            context.Fail("unknown field");
        }
    }
}

template <NamedEnum T>
void ReadFieldValue(const Json& value, T& out, FieldLoadContext& context) {
    std::vector<std::string_view> names;
    for (const auto& [v, name] : EnumNames<T>::values) {
        names.push_back(name);
        if ((value.is_string() && value.get<std::string>() == name) ||
            (value.is_number_integer() && value.get<long long>() == static_cast<long long>(v))) {
            out = v;
            return;
        }
    }
    Detail::FailEnum(value, names, context);
}

template <Detail::WholeNumber T>
void ReadFieldValue(const Json& value, T& out, FieldLoadContext& context) {
    if (!value.is_number_integer()) {
        Detail::FailWholeNumber(value, context);
    }
    const long long v = value.get<long long>();
    if (v < static_cast<long long>(std::numeric_limits<T>::min()) ||
        v > static_cast<long long>(std::numeric_limits<T>::max())) {
        Detail::FailOutOfRange(value, context);
    }
    out = static_cast<T>(v);
}

template <class T>
void ReadFieldValue(const Json& value, Ref<T>& out, FieldLoadContext& context) {
    SceneObject* object = Detail::ReadObjectReference(value, context);
    if (!object) {
        out = nullptr;
        return;
    }
    Component* found = Detail::FindComponentOfType(*object, &Detail::IsComponentOf<T>);
    if (!found) {
        context.Fail("the referenced object has no component of the expected type");
    }
    out = Ref<T>(dynamic_cast<T*>(found));
}

template <class T>
void ReadFieldValue(const Json& value, std::shared_ptr<T>& out, FieldLoadContext& context) {
    if (value.is_null()) {
        out = nullptr;
        return;
    }
    const std::string_view path = Detail::ReadAssetPath(value, context);
    auto loaded = context.LoadAsset(path, typeid(std::remove_const_t<T>));
    if (!loaded) {
        context.Fail("missing asset \"" + std::string(path) + "\"");
    }
    out = std::static_pointer_cast<T>(loaded);
}

template <class T, class A>
void ReadFieldValue(const Json& value, std::vector<T, A>& out, FieldLoadContext& context) {
    Detail::RequireArray(value, context);
    out.clear();
    out.resize(value.size());
    const std::string saved = context.field;
    for (std::size_t i = 0; i < value.size(); ++i) {
        context.field = saved + "[" + std::to_string(i) + "]";
        ReadFieldValue(value[i], out[i], context);
    }
    context.field = saved;
}

template <class V, class C, class A>
void ReadFieldValue(const Json& value, std::map<std::string, V, C, A>& out, FieldLoadContext& context) {
    Detail::RequireObject(value, context);
    out.clear();
    const std::string saved = context.field;
    for (const auto& [key, item] : value.items()) {
        context.field = saved + "." + key;
        ReadFieldValue(item, out[key], context);
    }
    context.field = saved;
}

template <HasFields T>
void ReadFieldValue(const Json& value, T& out, FieldLoadContext& context) {
    LoadDeclaredFields(out, value, context);
}

} // namespace Kiln
