#pragma once

#include <string_view>

namespace platform {

class Component;

// A scene-set number outside the range its component can work with is a setup error: logged with the
// object, the field and the range, and clamped, so a bad file never stalls or floods a level.
float ClampField(const Component& owner, std::string_view field, float value, float min,
                 float max);  // the value itself when inside [min, max]

}  // namespace platform
