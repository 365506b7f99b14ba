#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/data/DataNode.h"
#include "platform/data/DecodeContext.h"
#include "platform/data/EnumNames.h"
#include "platform/data/Resolver.h"
#include "platform/math/Rgba.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {

class Component;
class Prefab;
class SceneObject;
class Transform;

// A value read from a file, produced when the file's objects are built (references need the built
// objects; plain values ignore the resolver). An empty decoder means the value was refused.
template <class T>
using Decoder = std::function<T(const Resolver&)>;

template <class T>
Decoder<T> ConstantDecoder(T value) {
    return [value = std::move(value)](const Resolver&) { return value; };
}

// How a field type is read from a file. Specialise it to add a field type (from any library):
//   template <> struct platform::FieldCodec<Curve> {
//       static std::string Name() { return "curve"; }
//       static Decoder<Curve> Decode(const DataNode& node, DecodeContext& context);
//   };
// Decode reports a refusal with context.Fail(node, "expected ...") and returns an empty decoder.
template <class T, class Enable = void>
struct FieldCodec;

template <class T>
concept Decodable = requires(const DataNode& node, DecodeContext& context) {
    { FieldCodec<T>::Decode(node, context) } -> std::same_as<Decoder<T>>;
    { FieldCodec<T>::Name() } -> std::convertible_to<std::string>;
};

template <>
struct FieldCodec<bool> {
    static std::string Name() { return "bool"; }
    static Decoder<bool> Decode(const DataNode& node, DecodeContext& context) {
        if (!node.IsBool()) {
            context.Fail(node, "expected true or false");
            return {};
        }
        return ConstantDecoder(node.AsBool());
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static std::string Name() { return "integer"; }
    static Decoder<T> Decode(const DataNode& node, DecodeContext& context) {
        if (!node.IsInteger()) {
            context.Fail(node, "expected an integer");
            return {};
        }
        // The type's own range, within int64 (what a file's integers read as).
        constexpr std::int64_t least = std::is_signed_v<T> ? static_cast<std::int64_t>(std::numeric_limits<T>::min()) : 0;
        constexpr std::int64_t most =
            static_cast<std::int64_t>(std::min<std::uint64_t>(std::numeric_limits<T>::max(), INT64_MAX));
        const std::int64_t v = node.AsInteger();
        if (v < least || v > most) {
            context.Fail(node, "expected an integer from " + std::to_string(least) + " to " + std::to_string(most));
            return {};
        }
        return ConstantDecoder(static_cast<T>(v));
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static std::string Name() { return "number"; }
    static Decoder<T> Decode(const DataNode& node, DecodeContext& context) {
        if (!node.IsNumber()) {
            context.Fail(node, "expected a number");
            return {};
        }
        const double v = node.AsNumber();
        if (!std::isfinite(static_cast<T>(v))) {
            context.Fail(node, "number out of range");
            return {};
        }
        return ConstantDecoder(static_cast<T>(v));
    }
};

template <>
struct FieldCodec<std::string> {
    static std::string Name() { return "text"; }
    static Decoder<std::string> Decode(const DataNode& node, DecodeContext& context) {
        if (!node.IsString()) {
            context.Fail(node, "expected a string");
            return {};
        }
        return ConstantDecoder(node.AsString());
    }
};

std::string FormatBound(double value);  // shortest text that reads back: "4096", "0.001"

// The bound on a number a file sets (see TypeBuilder::BoundedField, the usual way in): false after a
// Fail "expected an integer from 0 to 4096" (a number, for floating-point fields). Call it on a node of
// the field's kind: an integer, or any number.
template <class T>
bool WithinBounds(const DataNode& node, DecodeContext& context, const T least, const T most) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, "bounds are for numbers");
    bool inside = false;
    if constexpr (std::is_integral_v<T>)
        inside = node.AsInteger() >= static_cast<std::int64_t>(least) && node.AsInteger() <= static_cast<std::int64_t>(most);
    else
        inside = node.AsNumber() >= static_cast<double>(least) && node.AsNumber() <= static_cast<double>(most);
    if (!inside)
        context.Fail(node, std::string(std::is_integral_v<T> ? "expected an integer from " : "expected a number from ") +
                               FormatBound(static_cast<double>(least)) + " to " + FormatBound(static_cast<double>(most)));
    return inside;
}

// Reads an array of minCount..maxCount numbers into `out`; false after a Fail.
bool ReadNumbers(const DataNode& node, DecodeContext& context, std::size_t minCount, std::size_t maxCount,
                 std::vector<float>& out);

template <>
struct FieldCodec<Vec2> {
    static std::string Name() { return "Vec2"; }
    static Decoder<Vec2> Decode(const DataNode& node, DecodeContext& context);  // [x, y]
};

template <>
struct FieldCodec<Vec3> {
    static std::string Name() { return "Vec3"; }
    static Decoder<Vec3> Decode(const DataNode& node, DecodeContext& context);  // [x, y, z]
};

template <>
struct FieldCodec<Rgba> {
    static std::string Name() { return "Rgba"; }
    static Decoder<Rgba> Decode(const DataNode& node, DecodeContext& context);  // [r,g,b(,a)] or "#rrggbb(aa)"
};

// Enumerations by name (see EnumNames.h).
template <NamedEnum E>
struct FieldCodec<E> {
    static std::string Name() { return "enumeration"; }
    static Decoder<E> Decode(const DataNode& node, DecodeContext& context) {
        if (node.IsString()) {
            const std::string text = node.AsString();
            for (const auto& entry : EnumNamesOf<E>())
                if (entry.name == text) return ConstantDecoder(entry.value);
        }
        std::string names;
        for (const auto& entry : EnumNamesOf<E>()) names += (names.empty() ? "\"" : ", \"") + std::string(entry.name) + "\"";
        context.Fail(node, "expected one of " + names);
        return {};
    }
};

// Lists: a JSON array of element values.
template <Decodable T>
struct FieldCodec<std::vector<T>> {
    static std::string Name() { return "list of " + FieldCodec<T>::Name(); }
    static Decoder<std::vector<T>> Decode(const DataNode& node, DecodeContext& context) {
        if (!node.IsArray()) {
            context.Fail(node, "expected an array");
            return {};
        }
        std::vector<Decoder<T>> items;
        for (std::size_t i = 0; i < node.Size(); ++i) {
            Decoder<T> item = FieldCodec<T>::Decode(node.At(i), context);
            if (!item) return {};
            items.push_back(std::move(item));
        }
        return [items = std::move(items)](const Resolver& resolver) {
            std::vector<T> out;
            out.reserve(items.size());
            for (const auto& item : items) out.push_back(item(resolver));
            return out;
        };
    }
};

// Fixed arrays: a JSON array of exactly N element values.
template <Decodable T, std::size_t N>
struct FieldCodec<std::array<T, N>> {
    static std::string Name() { return "array of " + std::to_string(N) + " " + FieldCodec<T>::Name(); }
    static Decoder<std::array<T, N>> Decode(const DataNode& node, DecodeContext& context) {
        if (!node.IsArray() || node.Size() != N) {
            context.Fail(node, "expected an array of " + std::to_string(N));
            return {};
        }
        std::vector<Decoder<T>> items;
        for (std::size_t i = 0; i < N; ++i) {
            Decoder<T> item = FieldCodec<T>::Decode(node.At(i), context);
            if (!item) return {};
            items.push_back(std::move(item));
        }
        return [items = std::move(items)](const Resolver& resolver) {
            std::array<T, N> out{};
            for (std::size_t i = 0; i < N; ++i) out[i] = items[i](resolver);
            return out;
        };
    }
};

// References: null, a path string or {"object": path, "component": type name}.
template <class T>
bool AcceptsComponent(const Component& c) {
    return c.Is<T>();
}

// Reads the two forms of a reference: "path" or {"object": "path", "component": "TypeName"}.
std::shared_ptr<const ReferenceSlot> ReadReference(const DataNode& node, DecodeContext& context,
                                                   ComponentFilter filter);

// Shared by the reference codecs: null stays empty; otherwise a slot read through the context.
template <class T>
Decoder<T> DecodeReference(const DataNode& node, DecodeContext& context, const ComponentFilter filter,
                           T (*resolve)(const Resolver&, const ReferenceSlot&)) {
    if (node.IsNull()) return ConstantDecoder(T{});
    std::shared_ptr<const ReferenceSlot> slot = ReadReference(node, context, filter);
    if (!slot) return {};
    return [slot, resolve](const Resolver& resolver) { return resolve(resolver, *slot); };
}

template <>
struct FieldCodec<Ref<SceneObject>> {
    static std::string Name() { return "object reference"; }
    static Decoder<Ref<SceneObject>> Decode(const DataNode& node, DecodeContext& context);
};

template <>
struct FieldCodec<SceneObject*> {
    static std::string Name() { return "object reference"; }
    static Decoder<SceneObject*> Decode(const DataNode& node, DecodeContext& context);
};

template <>
struct FieldCodec<Transform*> {
    static std::string Name() { return "transform reference"; }
    static Decoder<Transform*> Decode(const DataNode& node, DecodeContext& context);
};

template <class T>
    requires(std::is_base_of_v<Component, T>)
struct FieldCodec<Ref<T>> {
    static std::string Name() { return "component reference"; }
    static Decoder<Ref<T>> Decode(const DataNode& node, DecodeContext& context) {
        return DecodeReference<Ref<T>>(node, context, &AcceptsComponent<T>,
                                       [](const Resolver& r, const ReferenceSlot& s) {
                                           return Ref<T>(ComponentCast<T>(r.ComponentOf(s)));
                                       });
    }
};

template <class T>
    requires(std::is_base_of_v<Component, T>)
struct FieldCodec<T*> {
    static std::string Name() { return "component reference"; }
    static Decoder<T*> Decode(const DataNode& node, DecodeContext& context) {
        return DecodeReference<T*>(node, context, &AcceptsComponent<T>,
                                   [](const Resolver& r, const ReferenceSlot& s) {
                                       return ComponentCast<T>(r.ComponentOf(s));
                                   });
    }
};

// Template references: a plain template name, loaded from assets/templates/NAME.json; null for none.
template <>
struct FieldCodec<std::shared_ptr<const Prefab>> {
    static std::string Name() { return "template"; }
    static Decoder<std::shared_ptr<const Prefab>> Decode(const DataNode& node, DecodeContext& context);
};

}  // namespace platform
