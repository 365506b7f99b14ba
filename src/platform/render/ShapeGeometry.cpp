#include "platform/render/ShapeGeometry.h"

#include <array>
#include <cmath>
#include <map>

namespace platform {

namespace {

constexpr float kPi = 3.14159265f;

float SignedPow(const float v, const float p) { return std::copysign(std::pow(std::fabs(v), p), v); }

}  // namespace

ShapeGeometry::ShapeGeometry() {
    Begin(Shape::Cube);
    AddCube();
    End(Shape::Cube);
    Begin(Shape::Sphere);
    AddSuperellipsoid(1.0f);
    End(Shape::Sphere);
    Begin(Shape::RoundedBox);
    AddSuperellipsoid(0.3f);
    End(Shape::RoundedBox);
    Begin(Shape::Cylinder);
    AddCylinder();
    End(Shape::Cylinder);
    Begin(Shape::Hull);
    AddHull();
    End(Shape::Hull);
    Begin(Shape::Sail);
    AddSail();
    End(Shape::Sail);
    Begin(Shape::CubeTop);
    interior_ = {};
    FlatQuad({-0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, -0.5f});
    End(Shape::CubeTop);
}

void ShapeGeometry::Begin(const Shape shape) { ranges_[static_cast<std::size_t>(shape)].first = indices_.size(); }

void ShapeGeometry::End(const Shape shape) {
    Index();
    Range& r = ranges_[static_cast<std::size_t>(shape)];
    r.count = indices_.size() - r.first;
}

// Corners equal in position and normal are one vertex; shapes share none (each is indexed on its own).
void ShapeGeometry::Index() {
    const auto key = [](const Vertex& v) {
        return std::array<float, 6>{v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z};
    };
    std::map<std::array<float, 6>, std::uint16_t> seen;
    for (const Vertex& corner : corners_) {
        const auto [it, added] = seen.try_emplace(key(corner), static_cast<std::uint16_t>(vertices_.size()));
        if (added) vertices_.push_back(corner);
        indices_.push_back(it->second);
    }
    corners_.clear();
}

// Every flat shape here is convex, so a face's normal points away from a point inside: the winding
// as written does not matter.
void ShapeGeometry::Flat(const Vec3& a, const Vec3& b, const Vec3& c) {
    const Vec3 n = Cross(b - a, c - a).Normalized();
    if (Dot(n, (a + b + c) / 3.0f - interior_) >= 0)
        corners_.insert(corners_.end(), {{a, n}, {b, n}, {c, n}});
    else
        corners_.insert(corners_.end(), {{a, -n}, {c, -n}, {b, -n}});
}

void ShapeGeometry::FlatQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
    Flat(a, b, c);
    Flat(a, c, d);
}

void ShapeGeometry::AddCube() {
    const float h = 0.5f;
    const Vec3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                       {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
    FlatQuad(p[0], p[3], p[2], p[1]);  // -Z
    FlatQuad(p[4], p[5], p[6], p[7]);  // +Z
    FlatQuad(p[0], p[4], p[7], p[3]);  // -X
    FlatQuad(p[1], p[2], p[6], p[5]);  // +X
    FlatQuad(p[3], p[7], p[6], p[2]);  // +Y
    FlatQuad(p[0], p[1], p[5], p[4]);  // -Y
}

// |x|^(2/e) + |y|^(2/e) + |z|^(2/e) = 1 through its angles; smooth normals from the surface's gradient.
void ShapeGeometry::AddSuperellipsoid(const float e) {
    constexpr int kRings = 12;
    constexpr int kSegments = 18;
    auto at = [e](const int ring, const int segment) {
        const float v = -kPi / 2 + kPi * static_cast<float>(ring) / kRings;
        const float u = -kPi + 2 * kPi * static_cast<float>(segment) / kSegments;
        // At the poles exactly 0: a small power of cos(pi/2)'s rounding error would open a ring of slivers.
        const float cosV = ring == 0 || ring == kRings ? 0.0f : std::cos(v);
        const Vec3 p{SignedPow(cosV, e) * SignedPow(std::cos(u), e), SignedPow(std::sin(v), e),
                     SignedPow(cosV, e) * SignedPow(std::sin(u), e)};
        const float g = 2.0f / e - 1.0f;
        const Vec3 n = Vec3{SignedPow(p.x, g), SignedPow(p.y, g), SignedPow(p.z, g)}.Normalized();
        return Vertex{p * 0.5f, n.SqrLength() > 0 ? n : Vec3::Up()};
    };
    for (int r = 0; r < kRings; ++r)
        for (int s = 0; s < kSegments; ++s) {
            const Vertex a = at(r, s), b = at(r, s + 1), c = at(r + 1, s + 1), d = at(r + 1, s);
            corners_.insert(corners_.end(), {a, c, b, a, d, c});
        }
}

void ShapeGeometry::AddCylinder() {
    constexpr int kSegments = 20;
    for (int s = 0; s < kSegments; ++s) {
        const float a0 = 2 * kPi * static_cast<float>(s) / kSegments;
        const float a1 = 2 * kPi * static_cast<float>(s + 1) / kSegments;
        const Vec3 n0{std::cos(a0), 0, std::sin(a0)}, n1{std::cos(a1), 0, std::sin(a1)};
        const Vec3 b0 = n0 * 0.5f + Vec3{0, -0.5f, 0}, b1 = n1 * 0.5f + Vec3{0, -0.5f, 0};
        const Vec3 t0 = n0 * 0.5f + Vec3{0, 0.5f, 0}, t1 = n1 * 0.5f + Vec3{0, 0.5f, 0};
        corners_.insert(corners_.end(), {{b0, n0}, {t1, n1}, {b1, n1}, {b0, n0}, {t0, n0}, {t1, n1}});
        Flat({0, 0.5f, 0}, t1, t0);
        Flat({0, -0.5f, 0}, b0, b1);
    }
}

// A deck outline with a pointed bow, narrowing towards the keel.
void ShapeGeometry::AddHull() {
    const Vec3 deck[5] = {{-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, 0.15f}, {0, 0.5f, 0.5f},
                          {-0.5f, 0.5f, 0.15f}};
    Vec3 keel[5];
    for (int i = 0; i < 5; ++i) keel[i] = {deck[i].x * 0.55f, -0.5f, deck[i].z * 0.8f - 0.05f};
    for (int i = 0; i < 5; ++i) {
        const int j = (i + 1) % 5;
        FlatQuad(deck[i], keel[i], keel[j], deck[j]);
    }
    for (int i = 1; i < 4; ++i) {
        Flat(deck[0], deck[i + 1], deck[i]);
        Flat(keel[0], keel[i], keel[i + 1]);
    }
}

// A thin wedge: the triangle (mast foot, boom end, mast top) given a little thickness along X.
void ShapeGeometry::AddSail() {
    interior_ = {0, -1.0f / 6, 1.0f / 6};
    const Vec3 foot{0, -0.5f, 0.5f}, boom{0, -0.5f, -0.5f}, top{0, 0.5f, 0.5f};
    const Vec3 l{-0.5f, 0, 0}, r{0.5f, 0, 0};
    Flat(foot + r, boom + r, top + r);
    Flat(foot + l, top + l, boom + l);
    FlatQuad(foot + l, foot + r, top + r, top + l);
    FlatQuad(boom + l, boom + r, foot + r, foot + l);
    FlatQuad(top + l, top + r, boom + r, boom + l);
}

}  // namespace platform
