/*
 * Checks how a Tile swaps its renderer's shared material for the blue or the red player, at once
 * or after a delay. The fixture puts a renderer and a tile on one object and starts from a grey
 * material, so grey in an assertion means that nothing has been applied.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/DefaultServices.h"
#include "platform/core/Engine.h"
#include "tiles/Tile.h"

namespace {

class TileTest : public ::testing::Test {
protected:
    TileTest() : engine_(Config()) {
        platform::AddDefaultServices(engine_);
        platform::SceneObject& o = engine_.CreateObject("tile");
        renderer_ = &o.AddComponent<platform::MeshRenderer>();
        tile_ = &o.AddComponent<Tile>();
        tile_->mesh = renderer_;
        tile_->player = blue_;
        tile_->enemy = red_;
        renderer_->sharedMaterial = grey_;
    }
    static platform::EngineConfig Config() {
        platform::EngineConfig c;
        c.fixedDelta = 0.125f;
        return c;
    }
    static platform::MaterialRef Named(const char* name) {
        return std::make_shared<platform::Material>(platform::Material{name, {}, {}});
    }

    platform::Engine engine_;
    platform::MaterialRef blue_ = Named("blue"), red_ = Named("red"), grey_ = Named("grey");
    platform::MeshRenderer* renderer_ = nullptr;
    Tile* tile_ = nullptr;
};

TEST_F(TileTest, ShowsThePlayerMaterialForBlueAndTheEnemyMaterialForRed) {
    tile_->Set(PlayerColor::Blue);
    EXPECT_EQ(renderer_->sharedMaterial, blue_);
    tile_->Set(PlayerColor::Red);
    EXPECT_EQ(renderer_->sharedMaterial, red_);
}

TEST_F(TileTest, DelayedSetWaitsGameTime) {
    // 0.5 s is four frames of 0.125 s. The 20 frames at time scale 0 must not count: the tile is
    // still grey after three more and red after the fourth.
    tile_->Set(PlayerColor::Red, 0.5f);
    engine_.time().SetTimeScale(0.0f);
    engine_.RunFrames(20);
    engine_.time().SetTimeScale(1.0f);
    engine_.RunFrames(3);
    EXPECT_EQ(renderer_->sharedMaterial, grey_);
    engine_.RunFrames(1);
    EXPECT_EQ(renderer_->sharedMaterial, red_);
}

TEST_F(TileTest, SetWithoutARendererDoesNothing) {
    // Clears just the tile's reference; the renderer stays on the object, so grey also shows that
    // Tile does not search for it there.
    tile_->mesh = nullptr;
    tile_->Set(PlayerColor::Blue);
    EXPECT_EQ(renderer_->sharedMaterial, grey_);
}

}  // namespace
