#pragma once

#include <string>

#include "platform/math/Rgba.h"
#include "platform/scene/Component.h"

namespace platform {

// A procedural sprite drawn in the world in a colour. For now it only holds the state a renderer will
// draw; nothing draws it yet.
class SpriteRenderer : public Component {
public:
    Rgba color;          // tint, alpha included
    std::string sprite;  // name of the procedural sprite; empty draws a plain square
};

}  // namespace platform
