/*
 * Builds a corner outline for tests: one marker object per corner, then an EdgeManager_2 that
 * takes the markers, the segment prefab and the plane's height. The order of `corners` becomes the
 * order of edgesPoints.
 */
#include "support/CornerOutline.h"

#include "capture/EdgeManager_2.h"
#include "platform/core/Engine.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/SceneObject.h"

namespace support {

EdgeManager_2& CornerOutline::Build(platform::Engine& engine, const std::vector<platform::Vec3>& corners,
                                    const OutlineStyle& style) {
    EdgeManager_2* edge = nullptr;
    engine.Construct([&] {
        std::vector<platform::Ref<platform::SceneObject>> markers;
        for (const platform::Vec3& c : corners) {
            platform::SceneObject& marker = engine.CreateObject("Corner");
            // With markerHeight 0.5 a corner at (2, 3, 4) gets its marker at (2, 0.5, 4); unset,
            // the marker stays at (2, 3, 4).
            marker.transform().SetPosition({c.x, style.markerHeight.value_or(c.y), c.z});
            markers.emplace_back(marker);
        }
        // The fields below are filled after the component is added, which works because it does
        // not wake until Construct ends.
        edge = &engine.CreateObject("EdgeManager").AddComponent<EdgeManager_2>();
        edge->edgePrefab = style.segment ? style.segment : BareSegment();
        edge->edgesPoints = std::move(markers);
        edge->pointsHight = style.pointsHight;
    });
    return *edge;
}

std::shared_ptr<const platform::Prefab> CornerOutline::BareSegment() {
    return std::make_shared<platform::CodePrefab>("Edge", [](platform::SceneObject&) {});
}

std::shared_ptr<const platform::Prefab> CornerOutline::EdgeSegment(const int edgeLayer) {
    return std::make_shared<platform::CodePrefab>("Edge", [edgeLayer](platform::SceneObject& root) {
        root.SetLayer(edgeLayer);
        root.transform().SetLocalScale({0.2f, 0.5f, 1.0f});
    });
}

}  // namespace support
