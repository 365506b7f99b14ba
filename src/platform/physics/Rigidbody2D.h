#pragma once

#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"

namespace platform {

// A 2D body in the XY plane of its object's position, moved by its velocity each physics step.
class Rigidbody2D : public Component {
public:
    Vec2 Velocity() const;
    void SetVelocity(const Vec2& v);
    float gravityScale = 0.0f;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace platform
