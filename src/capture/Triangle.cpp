/*
 * Builds triangles that share the caller's vertices, own fresh ones made from positions, or carry
 * only a half-edge with null corners.
 */
#include "capture/Triangle.h"

#include <utility>

#include "capture/HalfEdge.h"
#include "capture/Vertex.h"

Triangle::Triangle(std::shared_ptr<Vertex> _v1, std::shared_ptr<Vertex> _v2, std::shared_ptr<Vertex> _v3)
    : v1(std::move(_v1)), v2(std::move(_v2)), v3(std::move(_v3)) {}

Triangle::Triangle(const platform::Vec3& _v1, const platform::Vec3& _v2, const platform::Vec3& _v3)
    : v1(std::make_shared<Vertex>(_v1)), v2(std::make_shared<Vertex>(_v2)), v3(std::make_shared<Vertex>(_v3)) {}

Triangle::Triangle(std::shared_ptr<HalfEdge> _halfEdge) : halfEdge(std::move(_halfEdge)) {}

// Exchanging two corners reverses the winding; halfEdge stays as it was.
void Triangle::ChangeOrientation() { std::swap(v1, v2); }
