#pragma once

#include <memory>
#include <string>

#include "platform/math/Rgba.h"

namespace platform {

// A small render asset: a colour and an optional texture, shared by every renderer that names it.
// Materials are immutable once loaded; a renderer switches materials instead of editing one.
struct Material {
    std::string name;     // the asset name it is referenced by
    Rgba color;           // base colour
    std::string texture;  // optional texture name; empty for plain colour
};

using MaterialRef = std::shared_ptr<const Material>;

}  // namespace platform
