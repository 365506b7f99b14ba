#include "capture/FreeVertexIndex.h"

#include <utility>

#include "capture/Geometry.h"
#include "platform/math/Vec3.h"

void FreeVertexIndex::Add(std::shared_ptr<Vertex> vertex) {
    slots_.push_back(std::move(vertex));
    ++live_;
}

VertexList FreeVertexIndex::Vertices() const {
    VertexList out;
    out.reserve(static_cast<std::size_t>(live_));
    for (const auto& v : slots_)
        if (v) out.push_back(v);
    return out;
}

std::shared_ptr<Vertex> FreeVertexIndex::FindApprox(const platform::Vec3& position) const {
    for (const auto& v : slots_)
        if (v && platform::ApproxEqual(v->position, position)) return v;
    return nullptr;
}

bool FreeVertexIndex::Remove(const Vertex& vertex) {
    for (auto& v : slots_)
        if (v.get() == &vertex) {
            v.reset();
            --live_;
            return true;
        }
    return false;
}

void FreeVertexIndex::TakeInside(const std::vector<platform::Vec3>& polygon, const Visit& visit) {
    for (auto& v : slots_)
        if (v && Geometry::IsPointInPolygon(polygon, v->position)) {
            --live_;
            visit(std::move(v));
            v.reset();
        }
}
