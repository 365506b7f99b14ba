#pragma once

#include <string>

#include "platform/math/Rgba.h"
#include "platform/scene/Component.h"

namespace platform {

// A UI image: a sprite drawn in a colour, partly filled. Headless it only holds the state the UI
// renderer draws.
class Image : public Component {
public:
    Rgba color;               // tint, alpha included
    float fillAmount = 1.0f;  // 0..1, the drawn share of a filled image
    std::string sprite;       // name of the procedural sprite; empty draws a plain rectangle
};

}  // namespace platform
