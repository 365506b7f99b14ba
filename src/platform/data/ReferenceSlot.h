#pragma once

#include <string>

namespace platform {

class Component;
class ComponentType;

// Which components a reference accepts (a type test); null for object and transform references.
using ComponentFilter = bool (*)(const Component&);

// A reference written in a file: the path of an object ("Board/Corners/Corner 0", names from one of the
// file's root objects down) and, for a component reference, the component wanted. Checked once the whole
// file has been read; resolved when the file's objects are built.
struct ReferenceSlot {
    std::string path;                       // object names joined by '/'
    std::string pointer;                    // where the reference was written, for messages
    ComponentFilter filter = nullptr;       // component references only
    const ComponentType* component = nullptr;  // a named component type; null takes the first that fits
};

}  // namespace platform
