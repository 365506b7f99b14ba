#pragma once

#include <memory>
#include <vector>

#include "capture/EdgeManager_2.h"
#include "capture/GridManager.h"
#include "platform/core/Engine.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/SceneObject.h"

// A headless board: corner markers, a segment template and the outline and grid managers.
class BoardFixture {
public:
    BoardFixture() : engine_(Config()) {
        engine_.settings().layers[8] = "Edge";
        engine_.settings().layers[9] = "Block";
        segment_ = std::make_shared<platform::CodePrefab>("Edge", [](platform::SceneObject& root) {
            root.SetLayer(8);
            root.transform().SetLocalScale({0.2f, 0.5f, 1.0f});
        });
    }

    // Builds the outline from (x, z) corners; the managers wake once the whole tree exists.
    EdgeManager_2& BuildOutline(const std::vector<platform::Vec3>& corners) {
        engine_.Construct([&] {
            std::vector<platform::Ref<platform::SceneObject>> markers;
            for (const platform::Vec3& c : corners) {
                platform::SceneObject& marker = engine_.CreateObject("Corner");
                marker.transform().SetPosition({c.x, 3.0f, c.z});
                markers.emplace_back(marker);
            }
            auto& edge = engine_.CreateObject("EdgeManager").AddComponent<EdgeManager_2>();
            edge.edgePrefab = segment_;
            edge.edgesPoints = markers;
            edge.pointsHight = 0.0f;
            grid_ = &engine_.CreateObject("GridManager").AddComponent<GridManager>();
            edge_ = &edge;
        });
        return *edge_;
    }

    platform::Engine& engine() { return engine_; }
    GridManager& grid() { return *grid_; }

private:
    static platform::EngineConfig Config() {
        platform::EngineConfig c;
        c.fixedDelta = 1.0f / 60.0f;
        return c;
    }

    platform::Engine engine_;
    std::shared_ptr<platform::CodePrefab> segment_;
    EdgeManager_2* edge_ = nullptr;
    GridManager* grid_ = nullptr;
};
