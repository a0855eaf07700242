// Fields declared once. A component (or a plain settings record) lists its designer-facing fields in a
// static member:
//
//     static auto Fields() { return Kiln::FieldList(Kiln::Field("speed", &Mover::speed), ...); }
//
// A derived type joins its base's list: std::tuple_cat(Base::Fields(), Kiln::FieldList(...)). The one
// list is walked by ForEachField to copy templates (with references remapped), to load content and to
// validate it; no component has hand-written copying or parsing code.
#pragma once

#include <string_view>
#include <tuple>
#include <utility>

namespace Kiln {

template <class Owner, class Member>
struct FieldInfo {
    std::string_view name;
    Member Owner::*member;
};

template <class Owner, class Member>
constexpr FieldInfo<Owner, Member> Field(std::string_view name, Member Owner::*member) {
    return {name, member};
}

template <class... Infos>
constexpr auto FieldList(Infos... infos) {
    return std::tuple<Infos...>(infos...);
}

template <class T>
concept HasFields = requires {
    T::Fields();
};

// Calls fn(name, value) for every declared field of `object`, in declaration order.
template <class T, class Fn>
void ForEachField(T& object, Fn&& fn) {
    if constexpr (HasFields<std::remove_const_t<T>>) {
        std::apply([&](const auto&... info) { (fn(info.name, object.*(info.member)), ...); },
                   std::remove_const_t<T>::Fields());
    }
}

// Calls fn(name, fromValue, toValue) for every declared field of two objects of the same type.
template <class T, class Fn>
void ForEachFieldPair(const T& from, T& to, Fn&& fn) {
    if constexpr (HasFields<T>) {
        std::apply([&](const auto&... info) { (fn(info.name, from.*(info.member), to.*(info.member)), ...); },
                   T::Fields());
    }
}

// Names for an enumeration's cases, used by content loading and validation:
//   template <> struct Kiln::EnumNames<MyEnum> {
//       static constexpr std::pair<MyEnum, std::string_view> values[] = {{MyEnum::A, "A"}, ...};
//   };
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::values;
};

template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
    for (const auto& [v, name] : EnumNames<E>::values) {
        if (v == value) {
            return name;
        }
    }
    return {};
}

template <NamedEnum E>
constexpr bool EnumInRange(E value) {
    return !EnumName(value).empty();
}

} // namespace Kiln
