#include "platform/render/OutlineMesh.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Twice the signed area of abc in (x, z), counterclockwise positive. In double: the differences and
// products of float coordinates are exact, so straight corners read as exactly 0.
double Cross(const Vec3& a, const Vec3& b, const Vec3& c) {
    const double abx = static_cast<double>(b.x) - a.x, abz = static_cast<double>(b.z) - a.z;
    const double acx = static_cast<double>(c.x) - a.x, acz = static_cast<double>(c.z) - a.z;
    return abx * acz - abz * acx;
}

bool SamePlace(const Vec3& a, const Vec3& b) {
    return a.x == b.x && a.z == b.z;
}

// Inside or on the closed triangle abc (counterclockwise).
bool InOrOn(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& p) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

bool Fail(std::string* error, const char* reason) {
    if (error) *error = reason;
    return false;
}

// The ring of distinct consecutive corners, counterclockwise.
bool Ring(const std::vector<Vec3>& outline, std::vector<int>& ring, std::string* error) {
    for (int i = 0; i < static_cast<int>(outline.size()); ++i)
        if (ring.empty() ||
            !SamePlace(outline[static_cast<std::size_t>(ring.back())], outline[static_cast<std::size_t>(i)]))
            ring.push_back(i);
    while (ring.size() > 1 && SamePlace(outline[static_cast<std::size_t>(ring.front())],
                                        outline[static_cast<std::size_t>(ring.back())]))
        ring.pop_back();
    if (ring.size() < 3) return Fail(error, "an outline needs three distinct corners");
    double area = 0;
    for (std::size_t i = 0; i < ring.size(); ++i)
        area += Cross(outline[0], outline[static_cast<std::size_t>(ring[i])],
                      outline[static_cast<std::size_t>(ring[(i + 1) % ring.size()])]);
    if (area == 0) return Fail(error, "the outline encloses no area");
    if (area < 0) std::reverse(ring.begin(), ring.end());
    return true;
}

}  // namespace

std::optional<std::vector<OutlineMesh::Corners>> OutlineMesh::Triangulate(const std::vector<Vec3>& outline,
                                                                          std::string* error) {
    std::vector<int> ring;
    if (!Ring(outline, ring, error)) return std::nullopt;
    const auto at = [&](const std::size_t k) -> const Vec3& {
        return outline[static_cast<std::size_t>(ring[k])];
    };
    std::vector<Corners> triangles;
    std::size_t tries = 0;  // corners looked at since the last clip
    std::size_t i = 0;
    while (ring.size() > 3) {
        if (tries > ring.size()) {
            Fail(error, "the outline crosses itself");
            return std::nullopt;
        }
        const std::size_t p = (i + ring.size() - 1) % ring.size(), n = (i + 1) % ring.size();
        const double turn = Cross(at(p), at(i), at(n));
        if (turn == 0) {  // a straight corner or a spike: dropping it changes no area
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            i %= ring.size();
            tries = 0;
            continue;
        }
        bool ear = turn > 0;
        for (std::size_t k = 0; ear && k < ring.size(); ++k) {
            if (k == p || k == i || k == n) continue;
            const Vec3& q = at(k);
            if (SamePlace(q, at(p)) || SamePlace(q, at(i)) || SamePlace(q, at(n)))
                continue;  // a pinch corner
            ear = !InOrOn(at(p), at(i), at(n), q);
        }
        if (!ear) {
            i = n;
            ++tries;
            continue;
        }
        triangles.push_back({ring[p], ring[i], ring[n]});
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
        i = p < i ? p : p - 1;  // back to the corner before: it may have become an ear
        tries = 0;
    }
    if (Cross(at(0), at(1), at(2)) > 0) triangles.push_back({ring[0], ring[1], ring[2]});
    return triangles;
}

std::shared_ptr<Mesh> OutlineMesh::Build(const std::vector<Vec3>& outline, std::string* error) {
    const std::optional<std::vector<Corners>> triangles = Triangulate(outline, error);
    if (!triangles) return nullptr;
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = outline;
    mesh->normals.assign(outline.size(), Vec3::Up());
    for (const Vec3& p : outline) mesh->uv.push_back({p.x, p.z});
    for (const Corners& t : *triangles) {
        // Counterclockwise in (x, z) faces down (-Y): swap two corners to face up.
        mesh->triangles.insert(mesh->triangles.end(), {t[0], t[2], t[1]});
    }
    return mesh;
}

}  // namespace platform
