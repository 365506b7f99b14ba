/*
 * Works out a canvas's scale and its size in canvas units, and keeps it listed with the UiSystem
 * while enabled.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/data/Registration.h"
#include "platform/ui/UiSystem.h"

namespace platform {

BOARDCUT_REGISTER_COMPONENT(Canvas, "Canvas") {
    type.Field("referenceResolution", &Canvas::referenceResolution).Field("sortingOrder", &Canvas::sortingOrder);
}

namespace {
constexpr float kSmallest = 1.0f;  // a zero or negative reference size from a file reads as one unit
}  // namespace

float Canvas::ScaleFactor(const Vec2 screenPixels) const {
    const float w = std::max(referenceResolution.x, kSmallest);
    const float h = std::max(referenceResolution.y, kSmallest);
    // The smaller ratio makes the whole reference area fit: 1000 × 500 on a 2000 × 2000 screen
    // gives min(2, 4) = 2, and Size then returns 1000 × 1000.
    const float factor = std::min(screenPixels.x / w, screenPixels.y / h);
    return factor > 0.0f ? factor : 1.0f;  // an empty screen keeps the layout readable in tests
}

Vec2 Canvas::Size(const Vec2 screenPixels) const {
    const float factor = ScaleFactor(screenPixels);
    return {screenPixels.x / factor, screenPixels.y / factor};
}

bool Canvas::IsRootCanvas() const {
    // Starts at the parent, so the canvas does not find itself; a canvas on any ancestor makes
    // this one nested.
    for (const Transform* t = transform().Parent(); t; t = t->Parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::OnEnable() {
    // An engine without a UiSystem is accepted, and the canvas is then simply not listed.
    if (UiSystem* ui = engine().Find<UiSystem>()) ui->Add(*this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = engine().Find<UiSystem>()) ui->Remove(*this);
}

}  // namespace platform
