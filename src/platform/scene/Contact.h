#pragma once

#include <string>

#include "platform/math/Vec3.h"
#include "platform/scene/Ref.h"

namespace platform {

class Collider;
class SceneObject;
class Transform;

// What a trigger- or collision-entry callback learns about the other side.
struct Contact {
    Ref<SceneObject> other;  // the other object
    Ref<Collider> otherCollider;  // the other side's collider that touched (an object may carry several)
    std::string otherTag;    // its tag at the moment of contact
    Transform* otherTransform = nullptr;  // valid during the callback
    Vec3 point;              // a contact point in world space (collisions; the other's position for triggers)
};

}  // namespace platform
