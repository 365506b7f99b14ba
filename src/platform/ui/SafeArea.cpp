/*
 * Converts the screen's pixel insets into a rectangle in canvas units and cuts to it the frames of
 * objects with an enabled SafeArea.
 */
#include "platform/ui/SafeArea.h"

#include <algorithm>

#include "platform/data/Registration.h"
#include "platform/scene/SceneObject.h"

namespace platform {

BOARDCUT_REGISTER_COMPONENT(SafeArea, "SafeArea") {}

Rect SafeArea::SafeRect(const Vec2 canvasSize, const float pixelsPerUnit, const ScreenInsets& insets) {
    const float perPixel = pixelsPerUnit > 0.0f ? 1.0f / pixelsPerUnit : 0.0f;
    const auto units = [perPixel](const float pixels) { return std::max(pixels, 0.0f) * perPixel; };
    const Vec2 lo{units(insets.left), units(insets.bottom)};
    // At 0.5 pixels per unit a top inset of 50 pixels takes 100 units, leaving 1820 of 1920.
    // Insets that overlap give a size of zero, never a negative one.
    const Vec2 hi{std::max(lo.x, canvasSize.x - units(insets.right)),
                  std::max(lo.y, canvasSize.y - units(insets.top))};
    return {lo, hi - lo};
}

UiFrame SafeArea::Apply(const SceneObject& object, const UiFrame& frame, const Rect& safeRect) {
    const auto* safe = object.GetComponent<SafeArea>();
    return safe && safe->Enabled() ? frame.ClippedTo(safeRect) : frame;
}

}  // namespace platform
