#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/ui/ScreenInsets.h"
#include "platform/ui/UiFrame.h"

namespace platform {

class SceneObject;

// Keeps a UI element clear of the screen's unsafe edges: its rectangle (as its RectTransform lays it
// out, or its parent's without one) is cut to the part of the screen that the safe-area insets leave
// (UiSystem::SetSafeArea), and its children lay out in what is left. On a full-screen page it keeps the
// buttons and labels off a phone's notch and home bar, while a background on an object above it still
// covers the whole screen. Without insets (a desktop window) it changes nothing.
class SafeArea : public Component {
public:
    // The safe part of a canvas, in canvas units: the canvas less the insets (window pixels).
    static Rect SafeRect(Vec2 canvasSize, float pixelsPerUnit, const ScreenInsets& insets);
    // The frame of `object` with its SafeArea applied, if it has an enabled one.
    static UiFrame Apply(const SceneObject& object, const UiFrame& frame, const Rect& safeRect);
};

}  // namespace platform
