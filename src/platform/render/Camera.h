#pragma once

#include "platform/math/Rgba.h"
#include "platform/scene/Component.h"

namespace platform {

// A perspective camera looking along its object's +Z. The renderer draws through the first active one.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Rgba backgroundColour{0.53f, 0.75f, 0.93f, 1.0f};
};

}  // namespace platform
