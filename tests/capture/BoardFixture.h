#pragma once

#include <memory>
#include <vector>

#include "capture/EdgeManager_2.h"
#include "capture/GridManager.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneObject.h"
#include "support/CornerOutline.h"

// A headless board: corner markers, a segment template and the outline and grid managers.
class BoardFixture {
  public:
    BoardFixture() : engine_(Config()) {
        engine_.settings().layers[8] = "Edge";
        engine_.settings().layers[9] = "Block";
        segment_ = support::CornerOutline::EdgeSegment(8);
    }

    // Builds the outline from (x, z) corners; the managers wake once the whole tree exists.
    EdgeManager_2& BuildOutline(const std::vector<platform::Vec3>& corners) {
        engine_.Construct([&] {
            edge_ = &support::CornerOutline::Build(engine_, corners, {segment_, 3.0f});
            grid_ = &engine_.CreateObject("GridManager").AddComponent<GridManager>();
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
    std::shared_ptr<const platform::Prefab> segment_;
    EdgeManager_2* edge_ = nullptr;
    GridManager* grid_ = nullptr;
};
