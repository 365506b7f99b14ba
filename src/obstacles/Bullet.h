#pragma once

#include "platform/scene/Ref.h"
#include "tiles/PoolObject.h"

namespace platform {
class Rigidbody2D;
}

// A pooled shot of the bullet spawner; its 2D body carries it up the XY plane.
class Bullet : public PoolObject {
public:
    platform::Ref<platform::Rigidbody2D> rb2D;  // scene-set

    void OnObjectDestroy() override;  // deactivated, then brought to rest for its next shot
};
