#include <gtest/gtest.h>

#include <cmath>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/render/CharacterPose.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TrailRenderer.h"

namespace platform {
namespace {

const std::vector<MeshRenderer*> kNoMeshes;
const std::vector<ParticleEffect*> kNoParticles;
const std::vector<TrailRenderer*> kNoTrails;

std::size_t Count(const DrawList& list, const Shape shape) { return list.shapes[static_cast<std::size_t>(shape)].size(); }
Vec3 Origin(const ShapeBatch::Instance& i) { return i.model.TransformPoint({0, 0, 0}); }

// A headless scene of mesh renderers, each named as a template would name its mesh.
class DrawListBuilderTest : public ::testing::Test {
protected:
    MeshRenderer& Add(const std::string& mesh, const Vec3& at, const Vec3& scale = Vec3::One(),
                      Transform* parent = nullptr) {
        SceneObject& object = engine_.CreateObject(mesh, parent);
        object.SetActive(false);  // the mesh name is read as the renderer is enabled
        object.transform().SetLocalPosition(at);
        object.transform().SetLocalScale(scale);
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.mesh = mesh;
        renderer.sharedMaterial = material_;
        object.SetActive(true);
        meshes_.push_back(&renderer);
        return renderer;
    }
    const DrawList& Build(const std::vector<ParticleEffect*>& particles = kNoParticles,
                          const std::vector<TrailRenderer*>& trails = kNoTrails) {
        builder_.Build(meshes_, particles, trails, CameraView{}, engine_.time().GameTimeExact(), list_);
        return list_;
    }

    Engine engine_{[] {
        EngineConfig c;
        c.fixedDelta = 0.02f;
        return c;
    }()};
    std::shared_ptr<const Material> material_ = std::make_shared<const Material>(Material{"m", {0.5f, 0.5f, 0.5f}, ""});
    std::vector<MeshRenderer*> meshes_;
    DrawListBuilder builder_;
    DrawList list_;
};

TEST(MeshKindTest, NamesReadAsTheirKindAndUnknownNamesAsBoxes) {
    const struct {
        const char* name;
        MeshKind kind;
    } cases[] = {{"", MeshKind::Box},           {"box", MeshKind::Box},         {"Box", MeshKind::Box},
                 {"teapot", MeshKind::Box},     {"block", MeshKind::Block},     {"segment", MeshKind::Segment},
                 {"sphere", MeshKind::Sphere},  {"character", MeshKind::Character}, {"face", MeshKind::Face},
                 {"tile", MeshKind::TrailTile}, {"water", MeshKind::Water},     {"circle", MeshKind::Disc}};
    for (const auto& c : cases) EXPECT_EQ(MeshKindNamed(c.name), c.kind) << c.name;
}

TEST_F(DrawListBuilderTest, NeighbouringBlocksAlternateTwoTonesAndFillTheirCellsWithoutSeams) {
    for (int x = 0; x < 3; ++x)
        for (int z = 0; z < 2; ++z) Add("block", {static_cast<float>(x), -0.5f, static_cast<float>(z)});
    const DrawList& list = Build();
    EXPECT_EQ(Count(list, Shape::CubeTop), 0u) << "every block of two rows is at the edge";
    const auto& cubes = list.shapes[static_cast<std::size_t>(Shape::Cube)];
    ASSERT_EQ(cubes.size(), 6u);
    const float light = 0.5f * DrawListBuilder::kCheckerLight, dark = 0.5f * DrawListBuilder::kCheckerDark;
    for (const auto& cube : cubes) {
        const Vec3 p = Origin(cube);
        const bool even = (static_cast<int>(p.x + 0.5f) + static_cast<int>(p.z + 0.5f)) % 2 == 0;
        EXPECT_FLOAT_EQ(cube.colour.r, even ? light : dark) << p.x << "," << p.z;
        // A unit cube at a unit scale: the top face reaches the next cell exactly.
        EXPECT_NEAR(cube.model.TransformPoint({0.5f, 0.5f, 0.5f}).x, p.x + 0.5f, 1e-5f);
    }
    EXPECT_TRUE(list.ground.empty()) << "blocks cast no shadow, and there is no water to foam";
}

TEST_F(DrawListBuilderTest, ARimBarHasARoundPostAtEachEnd) {
    Add("segment", {2, 0, 5}, {0.2f, 0.2f, 4});
    const DrawList& list = Build();
    ASSERT_EQ(Count(list, Shape::Cube), 1u);
    ASSERT_EQ(Count(list, Shape::Cylinder), 2u);
    const auto& posts = list.shapes[static_cast<std::size_t>(Shape::Cylinder)];
    EXPECT_NEAR(Origin(posts[0]).z, 3.0f, 1e-5f);
    EXPECT_NEAR(Origin(posts[1]).z, 7.0f, 1e-5f);
}

TEST_F(DrawListBuilderTest, ACharacterIsBuiltOfRoundPartsWithItsEyesOnItsHeadAndAShadowUnderIt) {
    MeshRenderer& body = Add("character", {4, 0, 4});
    body.transform().SetRotation(Quat::AngleAxis(90, Vec3::Up()));  // facing +X
    Add("face", {0, 0.84f, 0.19f}, {0.3f, 0.15f, 0.09f}, &body.transform());
    const DrawList& list = Build();
    EXPECT_GE(Count(list, Shape::Sphere), 2u + 2u + 4u);  // body, head, hands, two eyes with pupils
    const auto& spheres = list.shapes[static_cast<std::size_t>(Shape::Sphere)];
    const Vec3 pupil = Origin(spheres.back());
    EXPECT_GT(pupil.x, 4.15f) << "the eyes look where the character faces";
    EXPECT_GT(pupil.y, 0.7f);
    ASSERT_EQ(list.ground.size(), 1u);
    EXPECT_NEAR(list.ground[0].centre.x, 4.0f, 1e-5f);
    EXPECT_GT(list.ground[0].colour.a, 0.2f);
}

TEST_F(DrawListBuilderTest, ABoardInWaterFoamsAndThingsInTheWaterCastNoShadow) {
    Add("water", {5, -5.9f, 7}, {200, 10, 200});
    Add("block", {0, -0.5f, 0});
    Add("block", {0, -6.0f, 1});      // swept away under the surface: no foam
    Add("sphere", {3, -0.9f, 3});     // a ball that fell into the water
    Add("sphere", {3, 0.35f, 3}, {0.7f, 0.7f, 0.7f});
    const DrawList& list = Build();
    ASSERT_TRUE(list.water.has_value());
    EXPECT_NEAR(list.water->height, -0.9f, 1e-5f);
    ASSERT_EQ(list.ground.size(), 2u);  // the foam round the standing block, the shadow of the ball on the board
    EXPECT_NEAR(list.ground[0].centre.y - list.ground[1].centre.y, 1.0f, 0.1f);  // shadow on the board, foam on the water
}

// A block with a standing neighbour of its size on all four sides shows only its top; one whose neighbour
// rises (a captured block on its way out) shows its sides again.
TEST_F(DrawListBuilderTest, ABlockInsideTheBoardIsDrawnAsItsTopAlone) {
    std::vector<MeshRenderer*> blocks;
    for (int x = 0; x < 3; ++x)
        for (int z = 0; z < 3; ++z) blocks.push_back(&Add("block", {static_cast<float>(x), -0.5f, static_cast<float>(z)}));
    const DrawList& flat = Build();
    ASSERT_EQ(Count(flat, Shape::CubeTop), 1u);
    EXPECT_EQ(Count(flat, Shape::Cube), 8u);
    EXPECT_NEAR(Origin(flat.shapes[static_cast<std::size_t>(Shape::CubeTop)][0]).x, 1.0f, 1e-5f);
    blocks[1]->transform().SetPosition({0, 0.3f, 1});  // the middle block's left neighbour rises
    const DrawList& rising = Build();
    EXPECT_EQ(Count(rising, Shape::CubeTop), 0u);
    EXPECT_EQ(Count(rising, Shape::Cube), 9u);
}

// Foam only where the water meets the board's side: a block with standing neighbours all round has none.
TEST_F(DrawListBuilderTest, OnlyTheBoardsEdgeFoams) {
    Add("water", {0, -5.9f, 0}, {200, 10, 200});
    for (int x = 0; x < 3; ++x)
        for (int z = 0; z < 3; ++z) Add("block", {static_cast<float>(x), -0.5f, static_cast<float>(z)});
    const DrawList& list = Build();
    ASSERT_EQ(list.ground.size(), 8u);
    for (const auto& foam : list.ground)
        EXPECT_FALSE(std::fabs(foam.centre.x - 1.0f) < 1e-4f && std::fabs(foam.centre.z - 1.0f) < 1e-4f)
            << "the middle block is inside the board";
}

TEST_F(DrawListBuilderTest, AMeshFilterWithAMeshIsDrawnAsItsOwnMesh) {
    MeshRenderer& area = Add("", {0, 0, 0});
    auto& filter = area.gameObject().AddComponent<MeshFilter>();
    EXPECT_EQ(Count(Build(), Shape::Cube), 1u) << "no mesh yet: a box";
    filter.mesh = std::make_shared<const Mesh>();
    const DrawList& list = Build();
    EXPECT_EQ(Count(list, Shape::Cube), 0u);
    ASSERT_EQ(list.meshes.size(), 1u);
    EXPECT_EQ(list.meshes[0].mesh, filter.mesh);
}

TEST_F(DrawListBuilderTest, TrailTilesRibbonsAndParticlesAreSoftSprites) {
    Add("tile", {1, 0.06f, 0.5f}, {0.5f, 0.1f, 1});
    SceneObject& runner = engine_.CreateObject("runner");
    auto& trail = runner.AddComponent<TrailRenderer>();
    trail.minVertexDistance = 0.1f;
    for (int i = 0; i < 5; ++i) {
        runner.transform().SetPosition({static_cast<float>(i) * 0.5f, 0, 0});
        engine_.Step();
    }
    auto& burst = runner.AddComponent<ParticleEffect>();
    burst.count = 6;
    burst.Play();
    const std::vector<TrailRenderer*> trails{&trail};
    const std::vector<ParticleEffect*> particles{&burst};
    const DrawList& list = Build(particles, trails);
    EXPECT_EQ(list.trails.size(), 1u + 4u);  // the tile alone, no joint without a part above it; 4 ribbon pieces
    EXPECT_EQ(list.sparks.size(), burst.Particles().size());  // the burst as it was enabled, and one more
    EXPECT_GE(list.sparks.size(), 6u);
    trail.SetLifetime(0.0f);  // faded away: nothing of the ribbon is left to draw
    EXPECT_EQ(Build(particles, trails).trails.size(), 1u);
}

TEST(CharacterPoseTest, EachStateMovesTheBodyItsOwnWay) {
    const auto at = [](const char* state, const float t) {
        return CharacterPose::Of({state, t, 1.0f, std::string(state) != "Fall"});
    };
    EXPECT_NEAR(at("Fall", 0).lean, 0.0f, 1e-4f);  // upright as it starts to fall
    EXPECT_NEAR(at("Fall", 1).lean, 90.0f, 1e-3f);  // on its face once played
    EXPECT_NEAR(at("Fall", 7).lean, 90.0f, 1e-3f);  // and stays there
    EXPECT_GT(at("Dance", 0.75f).spin, at("Dance", 0.25f).spin);
    EXPECT_GT(at("Dance", 0.25f).lift, 0.2f);  // a hop
    EXPECT_GT(at("Run", 0.125f).lift, 0.0f);   // a bob on each step
    EXPECT_GT(at("Run", 0.25f).stride, 0.9f);
    EXPECT_LT(at("Run", 0.75f).stride, -0.9f);
    EXPECT_NE(at("Idle", 0.25f).roll, at("Idle", 0.75f).roll);  // a sway
    EXPECT_EQ(at("Idle", 0.25f).lift, 0.0f);
    const CharacterPose rest = at("Swim", 0.3f);
    EXPECT_EQ(rest.lean, 0.0f);
    EXPECT_EQ(rest.lift, 0.0f);
    EXPECT_EQ(rest.spin, 0.0f);
}

}  // namespace
}  // namespace platform
