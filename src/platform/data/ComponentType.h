#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/DataNode.h"
#include "platform/data/DecodeContext.h"
#include "platform/data/FieldCodec.h"

namespace platform {

class Component;
class SceneObject;

// Sets one field of a freshly built component (references already resolvable).
using FieldApplier = std::function<void(Component&, const Resolver&)>;
// A method call bound to its argument, made when the file's objects are built.
using MethodCall = std::function<void(Component&)>;

struct FieldInfo {
    std::string name;
    std::string typeName;  // "number", "list of Vec3", "component reference", ...
    std::function<FieldApplier(const DataNode&, DecodeContext&)> decode;  // empty applier when refused
};

struct MethodInfo {
    std::string name;
    std::string argumentType;  // empty when the method takes no argument
    // Reads the argument (absent for a method without one) into a call; empty decoder when refused.
    std::function<Decoder<MethodCall>(const std::optional<DataNode>&, DecodeContext&)> bind;
};

// One registered component type: its name in files, its factory, its scene-set fields and its
// invokable methods. Field defaults are the member initialisers: see Prototype().
class ComponentType {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    ComponentType(std::string name, Factory factory, std::uint32_t hooks);
    ~ComponentType();
    ComponentType(const ComponentType&) = delete;
    ComponentType& operator=(const ComponentType&) = delete;

    const std::string& Name() const { return name_; }
    Component& AddTo(SceneObject& object) const;         // a new default component on the object
    const Component& Prototype() const;                  // a default one, never attached: defaults, type tests
    const FieldInfo* FindField(std::string_view name) const;   // null when unknown
    const MethodInfo* FindMethod(std::string_view name) const; // null when unknown
    const std::vector<FieldInfo>& Fields() const { return fields_; }
    const std::vector<MethodInfo>& Methods() const { return methods_; }
    bool Call(Component& target, std::string_view method) const;  // a method without argument; false if none

    void AddField(FieldInfo field);     // a later one of the same name replaces the earlier
    void AddMethod(MethodInfo method);  // likewise

private:
    std::string name_;
    Factory factory_;
    std::uint32_t hooks_;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
    mutable std::unique_ptr<Component> prototype_;
};

}  // namespace platform
