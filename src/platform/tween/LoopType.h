#pragma once

#include <optional>
#include <string_view>

namespace platform {

// How a looping tween runs its next pass.
enum class LoopType {
    Restart,      // every pass runs from the start value to the end value
    Yoyo,         // passes alternate: start to end, then end back to start
    Incremental,  // every pass continues from where the last ended, by the same change
};

std::string_view LoopTypeName(LoopType type);                   // "Restart", "Yoyo", "Incremental"
std::optional<LoopType> LoopTypeFromName(std::string_view name);  // exact; empty if unknown

// How a rotation tween reads its Euler angles.
enum class RotateMode {
    Shortest,  // each angle turns the short way round: never more than half a turn per axis
    Beyond360, // the angles are interpolated as given: (0, 0, 0) to (0, 0, 360) is a full turn
};

}  // namespace platform
