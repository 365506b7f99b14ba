/*
 * Owns one ComponentType per name and hands out references and pointers to them, which stay valid
 * as the map grows because each type is a heap block of its own.
 */
#include "platform/data/ComponentRegistry.h"

#include "platform/log/Log.h"

namespace platform {

// Built on first use, so registrations that run before main can come in any order.
ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

ComponentType& ComponentRegistry::Add(std::string name, ComponentType::Factory factory, const std::uint32_t hooks) {
    // The name is copied here, since the lookup and the map key below still need it.
    auto type = std::make_unique<ComponentType>(name, std::move(factory), hooks);
    ComponentType& ref = *type;
    if (types_.contains(name)) {
        Log::Error("component type \"" + name + "\" is registered twice; the second registration is ignored");
        // Kept alive, not freed: the caller goes on using the returned reference, but Find never
        // sees this type.
        dropped_.push_back(std::move(type));
        return ref;
    }
    types_.emplace(std::move(name), std::move(type));
    return ref;
}

const ComponentType* ComponentRegistry::Find(const std::string_view name) const {
    const auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

std::vector<const ComponentType*> ComponentRegistry::Types() const {
    std::vector<const ComponentType*> out;
    out.reserve(types_.size());
    for (const auto& [name, type] : types_) out.push_back(type.get());
    return out;
}

}  // namespace platform
