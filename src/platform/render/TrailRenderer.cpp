/*
 * Keeps timed positions for a ribbon. While enabled, the component is listed with the renderer, if
 * the engine has one; each late update drops expired points first, then may append the current
 * position.
 */
#include "platform/render/TrailRenderer.h"
#include "platform/data/Registration.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace platform {

void TrailRenderer::OnEnable() {
    points_.clear();
    if (Renderer* renderer = engine().Find<Renderer>()) renderer->Add(*this);
}

void TrailRenderer::OnDisable() {
    if (Renderer* renderer = engine().Find<Renderer>()) renderer->Remove(*this);
}

void TrailRenderer::DropExpired(const double now) {
    // Points are appended in time order, so the first live one ends the expired run. With lifetime
    // 5 at time 12, a point born at 7 goes and one born at 7.5 stays.
    const auto alive = std::find_if(points_.begin(), points_.end(),
                                    [&](const Point& p) { return now - p.bornAt < lifetime; });
    points_.erase(points_.begin(), alive);
}

void TrailRenderer::LateUpdate() {
    const double now = time().GameTimeExact();
    DropExpired(now);
    if (!emitting) return;
    const Vec3 here = transform().Position();
    if (points_.empty() || Distance(points_.back().position, here) >= minVertexDistance)
        points_.push_back({here, now});
}

}  // namespace platform

namespace platform {
BOARDCUT_REGISTER_COMPONENT(TrailRenderer, "TrailRenderer") {
    type.Field("time", &TrailRenderer::lifetime)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("width", &TrailRenderer::width)
        .Field("color", &TrailRenderer::color)
        .Field("emitting", &TrailRenderer::emitting);
}
}  // namespace platform
