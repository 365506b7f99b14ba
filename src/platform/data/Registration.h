#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/data/ComponentRegistry.h"
#include "platform/data/ComponentType.h"
#include "platform/data/FieldCodec.h"
#include "platform/data/Listeners.h"
#include "platform/scene/Component.h"

namespace platform {

// Describes a component type to the registry; see BOARDCUT_REGISTER_COMPONENT below.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    // A public member set from files under `name`; members of base classes work too.
    template <class C, class V>
    TypeBuilder& Field(std::string name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member belongs to another type");
        static_assert(Decodable<V>, "no FieldCodec for this field type");
        type_.AddField({std::move(name), FieldCodec<V>::Name(),
                        [member](const DataNode& node, DecodeContext& context) -> FieldApplier {
                            Decoder<V> decoder = FieldCodec<V>::Decode(node, context);
                            if (!decoder) return {};
                            return Setter(member, std::move(decoder));
                        }});
        return *this;
    }

    // A number a file sets, refused at load outside least..most with the limit in the message
    // ("capacity: expected an integer from 0 to 4096"). Every field whose value drives an allocation or
    // a loop, or that its component can only work with inside a range (a speed that would carry an
    // obstacle through a wall in one step), is declared this way, its limit a named constant beside the
    // member; code that sets the member is trusted:
    //   int capacity = 5;  static constexpr int kMaxCapacity = 4096;
    //   type.BoundedField("capacity", &Pool::capacity, 0, Pool::kMaxCapacity);
    template <class C, class V>
    TypeBuilder& BoundedField(std::string name, V C::*member, const V least, const V most) {
        static_assert(std::is_base_of_v<C, T>, "the member belongs to another type");
        type_.AddField({std::move(name), FieldCodec<V>::Name(),
                        [member, least, most](const DataNode& node, DecodeContext& context) -> FieldApplier {
                            // The field's own range first: it says more than the type's.
                            const bool numeric = std::is_integral_v<V> ? node.IsInteger() : node.IsNumber();
                            if (numeric && !WithinBounds(node, context, least, most)) return {};
                            Decoder<V> decoder = FieldCodec<V>::Decode(node, context);
                            if (!decoder) return {};
                            return Setter(member, std::move(decoder));
                        }});
        return *this;
    }

    // A field set through a setter taking one value.
    template <class C, class R, class A>
    TypeBuilder& Property(std::string name, R (C::*setter)(A)) {
        static_assert(std::is_base_of_v<C, T>, "the setter belongs to another type");
        using V = std::remove_cvref_t<A>;
        static_assert(Decodable<V>, "no FieldCodec for this property type");
        type_.AddField({std::move(name), FieldCodec<V>::Name(),
                        [setter](const DataNode& node, DecodeContext& context) -> FieldApplier {
                            Decoder<V> decoder = FieldCodec<V>::Decode(node, context);
                            if (!decoder) return {};
                            return [setter, decoder = std::move(decoder)](Component& c, const Resolver& r) {
                                (static_cast<T&>(c).*setter)(decoder(r));
                            };
                        }});
        return *this;
    }

    // An invokable method without argument (listeners, ComponentType::Call).
    template <class C, class R>
    TypeBuilder& Method(std::string name, R (C::*method)()) {
        static_assert(std::is_base_of_v<C, T>, "the method belongs to another type");
        type_.AddMethod({std::move(name), "",
                         [method](const std::optional<DataNode>& argument,
                                  DecodeContext& context) -> Decoder<MethodCall> {
                             if (argument && !argument->IsNull()) {
                                 context.Fail(*argument, "the method takes no argument");
                                 return {};
                             }
                             return ConstantDecoder<MethodCall>(
                                 [method](Component& c) { (static_cast<T&>(c).*method)(); });
                         }});
        return *this;
    }

    // An invokable method with one argument of any field type (bool, integer, number, text, ...).
    template <class C, class R, class A>
    TypeBuilder& Method(std::string name, R (C::*method)(A)) {
        static_assert(std::is_base_of_v<C, T>, "the method belongs to another type");
        using V = std::remove_cvref_t<A>;
        static_assert(Decodable<V>, "no FieldCodec for this argument type");
        type_.AddMethod({std::move(name), FieldCodec<V>::Name(),
                         [method](const std::optional<DataNode>& argument,
                                  DecodeContext& context) -> Decoder<MethodCall> {
                             if (!argument) return {};  // the caller reports the missing argument
                             Decoder<V> decoder = FieldCodec<V>::Decode(*argument, context);
                             if (!decoder) return {};
                             return [method, decoder = std::move(decoder)](const Resolver& r) -> MethodCall {
                                 return [method, value = decoder(r)](Component& c) {
                                     (static_cast<T&>(c).*method)(value);
                                 };
                             };
                         }});
        return *this;
    }

    ComponentType& Type() const { return type_; }

private:
    template <class C, class V>
    static FieldApplier Setter(V C::*member, Decoder<V> decoder) {
        return [member, decoder = std::move(decoder)](Component& c, const Resolver& r) {
            static_cast<T&>(c).*member = decoder(r);
        };
    }

    ComponentType& type_;
};

// Registers T at static initialisation: the name, a default factory, the detected hooks, then runs
// the description.
template <class T>
struct ComponentRegistrar {
    ComponentRegistrar(const char* name, void (*describe)(TypeBuilder<T>&)) {
        static_assert(std::is_base_of_v<Component, T>, "only components are registered");
        static_assert(std::is_default_constructible_v<T>, "registered components are made by default");
        ComponentType& type = ComponentRegistry::Instance().Add(
            name, [] { return std::unique_ptr<Component>(std::make_unique<T>()); }, Component::HooksOf<T>());
        TypeBuilder<T> builder(type);
        describe(builder);
    }
};

}  // namespace platform

#define BOARDCUT_DATA_CONCAT_(a, b) a##b
#define BOARDCUT_DATA_CONCAT(a, b) BOARDCUT_DATA_CONCAT_(a, b)

// In the component's .cpp, at namespace scope:
//   BOARDCUT_REGISTER_COMPONENT(BoxCollider, "BoxCollider") {
//       type.Field("size", &BoxCollider::size).Method("Play", &BoxCollider::Play);
//   }
#define BOARDCUT_REGISTER_COMPONENT(T, NAME)                                                              \
    static void BOARDCUT_DATA_CONCAT(boardcutDescribe_, __LINE__)(::platform::TypeBuilder<T> & type);      \
    static const ::platform::ComponentRegistrar<T> BOARDCUT_DATA_CONCAT(boardcutRegistrar_, __LINE__)(     \
        NAME, &BOARDCUT_DATA_CONCAT(boardcutDescribe_, __LINE__));                                         \
    static void BOARDCUT_DATA_CONCAT(boardcutDescribe_, __LINE__)([[maybe_unused]] ::platform::TypeBuilder<T> & type)
