#pragma once

#include "platform/math/Vec3.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

// One outline segment: its scene object and its two end points.
class Line {
public:
    platform::Ref<platform::SceneObject> lineTransform;  // the segment's scene object (the one that moves)
    platform::Vec3 from;                                 // outline point i
    platform::Vec3 to;                                   // outline point i + 1 (point 0 for the last)

    Line() = default;  // no object, both points zero
    Line(const platform::Vec3& _from, const platform::Vec3& _to, platform::Ref<platform::SceneObject> _lineTransform)
        : lineTransform(std::move(_lineTransform)), from(_from), to(_to) {}

    void Set(const platform::Vec3& _from, const platform::Vec3& _to) {
        from = _from;
        to = _to;
    }
    void Set(const platform::Vec3& _from, const platform::Vec3& _to,
             platform::Ref<platform::SceneObject> _lineTransform) {
        Set(_from, _to);
        lineTransform = std::move(_lineTransform);
    }
};
