/*
 * Keeps a component's number within a given range: a value inside passes through silently, and one
 * outside is logged as an error and replaced by the nearest limit.
 */
#include "platform/data/FieldLimit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace platform {

float ClampField(const Component& owner, const std::string_view field, const float value,
                 const float min, const float max) {
    if (value >= min && value <= max) return value;
    // NaN fails both comparisons above and std::clamp would hand it back, so it becomes min; with
    // [0, 5], 7 becomes 5.
    const float clamped = std::isnan(value) ? min : std::clamp(value, min, max);
    Log::Error("\"" + owner.gameObject().Name() + "\": " + owner.TypeName() + "." + std::string(field) +
                         " = " + std::to_string(value) + " is outside [" + std::to_string(min) + ", " +
                         std::to_string(max) + "]; using " + std::to_string(clamped));
    return clamped;
}

}  // namespace platform
