/*
 * Compares two draw lists item by item and returns the pixel rectangles in which their pictures
 * can differ. Each changed item is projected twice, as it was and as it is, into one pixel box;
 * the boxes are then merged until few remain and none overlap. An empty result means nothing has
 * to be drawn again, while nullopt means the boxes cannot be relied on and the whole scene must be
 * drawn. Both lists go through the one view projection passed in, so they must have been drawn
 * with that same view and size.
 */
#include "platform/render/SceneDamage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/ShapeGeometry.h"

namespace platform {

namespace {

// The limits start inverted, so the first point sets both ends and lo greater than hi marks a box
// without points.
struct Bounds {  // in some space; empty until a point is added
    Vec3 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec3 hi{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};

    void Add(const Vec3& p) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    std::array<Vec3, 8> Corners() const {
        return {{{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z},
                 {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}}};
    }
};

// Each unit shape's box in its own space, from the triangles the shape batch draws.
const std::array<Bounds, kShapeCount>& ShapeBounds() {
    // Built on the first call and kept, since the geometry does not depend on the frame.
    static const std::array<Bounds, kShapeCount> bounds = [] {
        const ShapeGeometry geometry;
        std::array<Bounds, kShapeCount> b;
        for (std::size_t s = 0; s < kShapeCount; ++s) {
            const ShapeGeometry::Range range = geometry.RangeOf(static_cast<Shape>(s));
            for (std::size_t i = range.first; i < range.first + range.count; ++i)
                b[s].Add(geometry.Vertices()[geometry.Indices()[i]].position);
        }
        return b;
    }();
    return bounds;
}

// Takes the matrix as column-major and affine: the bottom row is not read and no division by w
// follows, so it suits model matrices but not a projection.
Vec3 Apply(const Mat4& m, const Vec3& p) {
    const auto& a = m.m;
    return {a[0] * p.x + a[4] * p.y + a[8] * p.z + a[12], a[1] * p.x + a[5] * p.y + a[9] * p.z + a[13],
            a[2] * p.x + a[6] * p.y + a[10] * p.z + a[14]};
}

// The scene's pixels that world points land on; unbounded once a point is behind the eye (or not a number).
class PixelBox {
public:
    PixelBox(const Mat4& viewProjection, const int width, const int height)
        : viewProjection_(viewProjection), width_(static_cast<float>(width)), height_(static_cast<float>(height)) {}

    void Add(const Vec3& world) {
        const auto& a = viewProjection_.m;
        const float x = a[0] * world.x + a[4] * world.y + a[8] * world.z + a[12];
        const float y = a[1] * world.x + a[5] * world.y + a[9] * world.z + a[13];
        const float w = a[3] * world.x + a[7] * world.y + a[11] * world.z + a[15];
        // Written as a negated comparison so that a w that is not a number also lands here.
        // Dividing by a w near zero or below would put the point at a false place on the screen.
        if (!(w > 1e-4f) || !std::isfinite(x) || !std::isfinite(y)) {
            unbounded_ = true;
            return;
        }
        // From -1..1 to pixels counted from the lower left, as glScissor takes them: x / w = 0.5
        // in a scene 800 wide gives 0.75 * 800 = 600.
        pixels_.Add({(x / w * 0.5f + 0.5f) * width_, (y / w * 0.5f + 0.5f) * height_, 0.0f});
    }
    // With every corner in front of the eye, the projected corners enclose whatever lies inside
    // the box, so eight points stand for the whole mesh.
    void AddBox(const Bounds& local, const Mat4& model) {
        for (const Vec3& corner : local.Corners()) Add(Apply(model, corner));
    }
    bool Unbounded() const { return unbounded_; }
    // Whole pixels, a pixel of margin around (a triangle's edge, the sky's seam), cut to the scene.
    Rect Box() const {
        // No point was added, for instance for an item without a mesh; the clamping below would
        // turn the inverted limits into a meaningless position.
        if (pixels_.hi.x < pixels_.lo.x) return {};
        // Pixels 10.4 to 20.2 become 9 to 22, a box 13 wide. An item wholly off the screen is
        // clamped to zero width or height and dropped when the boxes are merged.
        const float x0 = std::clamp(std::floor(pixels_.lo.x) - 1.0f, 0.0f, width_);
        const float y0 = std::clamp(std::floor(pixels_.lo.y) - 1.0f, 0.0f, height_);
        const float x1 = std::clamp(std::ceil(pixels_.hi.x) + 1.0f, 0.0f, width_);
        const float y1 = std::clamp(std::ceil(pixels_.hi.y) + 1.0f, 0.0f, height_);
        return {{x0, y0}, {std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)}};
    }

private:
    Mat4 viewProjection_;
    float width_, height_;
    Bounds pixels_;
    bool unbounded_ = false;
};

bool Same(const ShapeBatch::Instance& a, const ShapeBatch::Instance& b) {
    return a.model.m == b.model.m && a.colour == b.colour;
}
// The mesh is compared by which object it is, not by its vertices.
bool Same(const DrawList::MeshItem& a, const DrawList::MeshItem& b) {
    return a.mesh == b.mesh && a.model.m == b.model.m && a.colour == b.colour;
}
bool Same(const SoftSpriteBatch::Instance& a, const SoftSpriteBatch::Instance& b) {
    return a.centre == b.centre && a.axisU == b.axisU && a.axisV == b.axisV && a.colour == b.colour &&
           a.solid == b.solid && a.fade == b.fade;
}

void AddItem(PixelBox& box, const ShapeBatch::Instance& item, const Shape shape) {
    box.AddBox(ShapeBounds()[static_cast<std::size_t>(shape)], item.model);
}
void AddItem(PixelBox& box, const DrawList::MeshItem& item) {
    Bounds local;
    if (item.mesh)
        for (const Vec3& v : item.mesh->vertices) local.Add(v);
    // A missing mesh or one without vertices adds nothing, as the corners of an empty box would be
    // extreme values.
    if (local.hi.x >= local.lo.x) box.AddBox(local, item.model);
}
// The sprite is a flat quad reaching one axisU and one axisV either side of its centre, so its
// four corners bound it.
void AddItem(PixelBox& box, const SoftSpriteBatch::Instance& item) {
    for (const float u : {-1.0f, 1.0f})
        for (const float v : {-1.0f, 1.0f}) box.Add(item.centre + item.axisU * u + item.axisV * v);
}

// The items of one list that differ, then and now, each a box of where it was and is; false when the
// list's length changed.
template <class Item, class AddFn>
bool AddChanged(std::vector<PixelBox>& boxes, const PixelBox& empty, const std::vector<Item>& before,
                const std::vector<Item>& now, const AddFn& add) {
    // Items are paired by index, and with a different length the pairs no longer stand for the
    // same objects.
    if (before.size() != now.size()) return false;
    for (std::size_t i = 0; i < now.size(); ++i)
        if (!Same(before[i], now[i])) {
            // One box takes both places: the old one has to be cleared of the item and the new one
            // has to show it.
            boxes.push_back(empty);
            add(boxes.back(), before[i]);
            add(boxes.back(), now[i]);
        }
    return true;
}

float Area(const Rect& r) { return r.size.x * r.size.y; }

Rect Union(const Rect& a, const Rect& b) {
    // An empty rectangle is left out, or its position would stretch the union towards it.
    if (Area(a) <= 0.0f) return b;
    if (Area(b) <= 0.0f) return a;
    return Rect::FromCorners({std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
                             {std::max(a.Max().x, b.Max().x), std::max(a.Max().y, b.Max().y)});
}

// The pair of boxes to merge next: two that overlap, else, while there are more than kMostBoxes, the two
// whose union adds the least; none when the boxes are as they should be.
std::optional<std::pair<std::size_t, std::size_t>> NextMerge(const std::vector<Rect>& boxes) {
    // Overlapping boxes are merged whatever their number, since their shared pixels would be drawn
    // once per box. Boxes that only touch have no shared area and stay apart.
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            if (Area(boxes[i].Intersection(boxes[j])) > 0.0f) return std::pair{i, j};
    if (boxes.size() <= SceneDamage::kMostBoxes) return std::nullopt;
    std::pair<std::size_t, std::size_t> cheapest{0, 1};
    // Two 10 by 10 boxes with a gap of 10 between them have a union of 30 by 10, which adds 300 -
    // 200 = 100 pixels.
    float least = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            if (const float added = Area(Union(boxes[i], boxes[j])) - Area(boxes[i]) - Area(boxes[j]); added < least) {
                least = added;
                cheapest = {i, j};
            }
    return cheapest;
}

// Fewer boxes, each drawn again as a pass of its own.
std::vector<Rect> Merged(std::vector<Rect> boxes) {
    std::erase_if(boxes, [](const Rect& r) { return Area(r) <= 0.0f; });
    // The search starts afresh after each merge because the larger box may now overlap others.
    // Each turn removes one box, so the loop ends.
    while (const auto pair = NextMerge(boxes)) {
        boxes[pair->first] = Union(boxes[pair->first], boxes[pair->second]);
        // The second index is the larger, so erasing it leaves the merged box where it is.
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(pair->second));
    }
    return boxes;
}

}  // namespace

std::optional<std::vector<Rect>> SceneDamage::Between(const DrawList& before, const DrawList& now,
                                                      const Mat4& viewProjection, const int width, const int height) {
    // The water is drawn from the game time, so its pixels change even when the lists are equal.
    if (before.water || now.water) return std::nullopt;
    const PixelBox empty(viewProjection, width, height);
    std::vector<PixelBox> changed;
    for (std::size_t s = 0; s < kShapeCount; ++s) {
        // Instances do not carry their shape; the list they are in tells which unit box to
        // project.
        const auto add = [s](PixelBox& b, const ShapeBatch::Instance& item) { AddItem(b, item, static_cast<Shape>(s)); };
        if (!AddChanged(changed, empty, before.shapes[s], now.shapes[s], add)) return std::nullopt;
    }
    const auto addMesh = [](PixelBox& b, const DrawList::MeshItem& item) { AddItem(b, item); };
    const auto addSprite = [](PixelBox& b, const SoftSpriteBatch::Instance& item) { AddItem(b, item); };
    if (!AddChanged(changed, empty, before.meshes, now.meshes, addMesh) ||
        !AddChanged(changed, empty, before.ground, now.ground, addSprite) ||
        !AddChanged(changed, empty, before.trails, now.trails, addSprite) ||
        !AddChanged(changed, empty, before.sparks, now.sparks, addSprite))
        return std::nullopt;
    std::vector<Rect> boxes;
    Rect all;
    for (const PixelBox& box : changed) {
        // A single item with no usable box is enough to give up, as its pixels could be anywhere.
        if (box.Unbounded()) return std::nullopt;
        boxes.push_back(box.Box());
        all = Union(all, boxes.back());
    }
    // Many items at once (a capture's blocks): one box round them all, not a search among them.
    if (boxes.size() > kMostItemsApart) return Area(all) > 0.0f ? std::vector<Rect>{all} : std::vector<Rect>{};
    return Merged(std::move(boxes));
}

}  // namespace platform
