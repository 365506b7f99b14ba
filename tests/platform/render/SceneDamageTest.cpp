/*
 * Compares two draw lists under one camera and checks which pixel boxes have to be drawn again.
 * Between gives an empty list when nothing changed, boxes when the change can be bounded, and no
 * value when the whole scene must be redrawn. The tests build a small scene, alter a copy, project
 * known world points to pixels and ask whether the boxes cover them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/CameraView.h"
#include "platform/render/DrawList.h"
#include "platform/render/SceneDamage.h"

namespace {

using platform::DrawList;
using platform::Mat4;
using platform::Rect;
using platform::Rgba;
using platform::SceneDamage;
using platform::Shape;
using platform::Vec2;
using platform::Vec3;

constexpr int kWidth = 200, kHeight = 400;

// An eye 20 units in front of the origin, looking at it (along +z), as the scene's camera would.
Mat4 ViewProjection() {
    return platform::CameraView::Of({0, 0, -20}, platform::Quat::Identity(), 40.0f,
                                    static_cast<float>(kWidth) / kHeight, 0.3f, 100.0f)
        .viewProjection;
}

// Maps normalised device coordinates from -1..1 to pixels: the origin, at 0,0, lands on 100,200,
// the middle of the 200 by 400 view.
Vec2 Pixel(const Vec3& world) {
    const Vec3 ndc = ViewProjection().TransformPoint(world);
    return {(ndc.x * 0.5f + 0.5f) * kWidth, (ndc.y * 0.5f + 0.5f) * kHeight};
}

bool Covers(const std::vector<Rect>& boxes, const Vec2 p) {
    for (const Rect& box : boxes)
        if (box.Contains(p)) return true;
    return false;
}

// Sums the boxes one by one, so overlapping parts would count twice.
float Area(const std::vector<Rect>& boxes) {
    float area = 0.0f;
    for (const Rect& box : boxes) area += box.size.x * box.size.y;
    return area;
}

// A small board of cubes, a character mesh and a shadow under it.
DrawList Scene() {
    // A new mesh object is made on each call, so two scenes hold different mesh pointers even
    // where their contents match. The nothing-changed check therefore compares one list with
    // itself.
    DrawList list;
    auto& cubes = list.shapes[static_cast<std::size_t>(Shape::Cube)];
    // Seven cubes one unit wide, side by side, fill x from -3.5 to 3.5.
    for (int x = -3; x <= 3; ++x) cubes.push_back({Mat4::TRS({x * 1.0f, -2, 0}, {}, {1, 0.2f, 1}), Rgba{0.8f, 0.8f, 0.7f, 1}});
    auto triangle = std::make_shared<platform::Mesh>();
    triangle->vertices = {{-0.5f, 0, 0}, {0.5f, 0, 0}, {0, 1, 0}};
    triangle->triangles = {0, 1, 2};
    list.meshes.push_back({triangle, Mat4::TRS({-3, 3, 0}, {}, {1, 1, 1}), Rgba{0, 0, 1, 1}});
    list.ground.push_back(platform::SoftSpriteBatch::Make({3, -1.8f, 0}, {0.5f, 0, 0}, {0, 0, 0.5f}, Rgba{0, 0, 0, 0.3f},
                                                         0.5f, platform::SoftSpriteBatch::Fade::Disc));
    return list;
}

TEST(SceneDamage, ANewFrameDrawsAgainOnlyWhereItsItemsWereOrAreNow) {
    const Mat4 vp = ViewProjection();
    const DrawList before = Scene();
    EXPECT_EQ(SceneDamage::Between(before, before, vp, kWidth, kHeight), std::vector<Rect>{}) << "nothing changed";

    // The mesh moved up: a box over where it was and where it is, little of the scene.
    DrawList moved = Scene();
    moved.meshes[0].model = Mat4::TRS({-3, 3.5f, 0}, {}, {1, 1, 1});
    const auto boxes = SceneDamage::Between(before, moved, vp, kWidth, kHeight);
    ASSERT_TRUE(boxes);
    ASSERT_EQ(boxes->size(), 1u);
    // The first two points are the triangle's base corners before the move, at y 3; the last is
    // its tip afterwards, at 3.5 + 1 = 4.5.
    for (const Vec3& p : {Vec3{-3.5f, 3, 0}, Vec3{-2.5f, 3, 0}, Vec3{-3, 4.5f, 0}})
        EXPECT_TRUE(Covers(*boxes, Pixel(p))) << p.x << "," << p.y;
    // Five percent of 200 * 400 is 4000 pixels.
    EXPECT_LT(Area(*boxes), 0.05f * kWidth * kHeight);

    // The mesh and a shadow on the other side, both changed: two boxes, neither covering the board between.
    DrawList both = moved;
    both.ground[0].colour.a = 0.5f;
    const auto apart = SceneDamage::Between(before, both, vp, kWidth, kHeight);
    ASSERT_TRUE(apart);
    EXPECT_EQ(apart->size(), 2u);
    // The shadow's centre plus both half axes: 3 + 0.5 and 0 + 0.5 give its corner.
    EXPECT_TRUE(Covers(*apart, Pixel({3.5f, -1.8f, 0.5f})));
    // The centre of the middle cube lies between the two changes; one box around both would cover
    // it.
    EXPECT_FALSE(Covers(*apart, Pixel({0, -2, 0})));
}

TEST(SceneDamage, AChangeItCannotBoundDrawsTheWholeSceneAgain) {
    // Items added or removed, moving water and a block that can't be projected (z -30, with the
    // eye at -20) must each give no value rather than boxes that miss something.
    const std::vector<std::pair<std::string, std::function<void(DrawList&)>>> cases = {
        {"a block added", [](DrawList& l) { l.shapes[0].push_back(l.shapes[0].front()); }},
        {"a mesh gone", [](DrawList& l) { l.meshes.clear(); }},
        {"water, whose waves move", [](DrawList& l) { l.water = DrawList::Water{{0, 0, 1, 1}, -3.0f}; }},
        {"a block moved behind the eye", [](DrawList& l) { l.shapes[0][0].model = Mat4::TRS({0, 0, -30}, {}, {1, 1, 1}); }},
    };
    const DrawList before = Scene();
    for (const auto& [what, change] : cases) {
        DrawList now = Scene();
        change(now);
        EXPECT_FALSE(SceneDamage::Between(before, now, ViewProjection(), kWidth, kHeight)) << what;
    }
}

TEST(SceneDamage, ManyChangesApartAreFewBoxesThatCoverThemAll) {
    DrawList before = Scene(), now = Scene();
    auto& spheres = now.shapes[static_cast<std::size_t>(Shape::Sphere)];
    // The spheres run diagonally from (-3, 5) to (3, -5), so a single box around them would cover
    // much of the view.
    for (int i = 0; i < 6; ++i) spheres.push_back({Mat4::TRS({-3.0f + 1.2f * i, 5.0f - 2.0f * i, 0}, {}, {0.3f, 0.3f, 0.3f}), {}});
    // The old list gets the same spheres before they are recoloured. Counts and places then match,
    // and colour is the spheres' one difference; without this copy they would count as added
    // items.
    before.shapes[static_cast<std::size_t>(Shape::Sphere)] = spheres;
    for (auto& sphere : spheres) sphere.colour = {1, 0, 0, 1};
    const auto boxes = SceneDamage::Between(before, now, ViewProjection(), kWidth, kHeight);
    ASSERT_TRUE(boxes);
    EXPECT_LE(boxes->size(), SceneDamage::kMostBoxes);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(Covers(*boxes, Pixel({-3.0f + 1.2f * i, 5.0f - 2.0f * i, 0}))) << i;
    for (std::size_t i = 0; i < boxes->size(); ++i)
        for (std::size_t j = i + 1; j < boxes->size(); ++j) {
            // Boxes that merely touch share no area and pass; a real overlap would have its pixels
            // drawn twice.
            const Rect common = (*boxes)[i].Intersection((*boxes)[j]);
            EXPECT_LE(common.size.x * common.size.y, 0.0f) << "boxes " << i << " and " << j << " overlap";
        }
}

}  // namespace
