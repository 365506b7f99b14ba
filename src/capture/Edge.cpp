/*
 * An edge made from vertices shares them with its creator, while one made from positions gets its
 * own; flipping exchanges pointers, not coordinates.
 */
#include "capture/Edge.h"

#include <utility>

#include "capture/Vertex.h"

Edge::Edge(std::shared_ptr<Vertex> _v1, std::shared_ptr<Vertex> _v2) : v1(std::move(_v1)), v2(std::move(_v2)) {}

Edge::Edge(const platform::Vec3& _v1, const platform::Vec3& _v2)
    : v1(std::make_shared<Vertex>(_v1)), v2(std::make_shared<Vertex>(_v2)) {}

platform::Vec2 Edge::GetVertex2D(const Vertex& v) { return {v.position.x, v.position.z}; }

void Edge::FlipEdge() { std::swap(v1, v2); }
