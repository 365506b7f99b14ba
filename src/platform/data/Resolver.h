#pragma once

#include "platform/data/ReferenceSlot.h"

namespace platform {

class Component;
class SceneObject;

// Answers references while a file's objects are built: after every object of the file exists and
// before any creation call runs. References were checked when the file was read, so they resolve.
class Resolver {
public:
    virtual ~Resolver() = default;
    virtual SceneObject* Object(const ReferenceSlot& slot) const = 0;    // the object the path names
    virtual Component* ComponentOf(const ReferenceSlot& slot) const = 0; // its first component that fits
};

}  // namespace platform
