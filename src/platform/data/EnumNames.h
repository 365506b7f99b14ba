#pragma once

#include <concepts>
#include <span>
#include <string_view>
#include <type_traits>

namespace platform {

// The name of one enumeration value, as scene files write it.
template <class E>
struct EnumName {
    E value;
    std::string_view name;
};

// An enumeration is readable from scene files once BoardcutEnumNames(E) is found by argument-dependent
// lookup; the macro below declares it. Put the macro in the enumeration's own namespace:
//   BOARDCUT_ENUM_NAMES(PageType, {PageType::None, "None"}, {PageType::Menu, "Menu"})
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { BoardcutEnumNames(e) } -> std::convertible_to<std::span<const EnumName<E>>>;
};

template <NamedEnum E>
std::span<const EnumName<E>> EnumNamesOf() {
    return BoardcutEnumNames(E{});
}

template <NamedEnum E>
std::string_view EnumToName(const E value) {  // empty for a value without a name
    for (const auto& entry : EnumNamesOf<E>())
        if (entry.value == value) return entry.name;
    return {};
}

}  // namespace platform

#define BOARDCUT_ENUM_NAMES(E, ...)                                                  \
    [[maybe_unused]] inline std::span<const ::platform::EnumName<E>> BoardcutEnumNames(E) { \
        static constexpr ::platform::EnumName<E> kNames[] = {__VA_ARGS__};           \
        return kNames;                                                               \
    }
