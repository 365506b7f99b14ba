#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/ComponentType.h"

namespace platform {

// Maps component type names to their ComponentType. Filled before main by the registrations beside
// each component (Registration.h); read-only afterwards. A process-wide registry, like a type system.
class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    // A new type; a name registered twice is an error in the log and the second description is dropped.
    ComponentType& Add(std::string name, ComponentType::Factory factory, std::uint32_t hooks);
    const ComponentType* Find(std::string_view name) const;  // null when no type has that name
    std::vector<const ComponentType*> Types() const;         // sorted by name

private:
    ComponentRegistry() = default;
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> types_;
    std::vector<std::unique_ptr<ComponentType>> dropped_;
};

}  // namespace platform
