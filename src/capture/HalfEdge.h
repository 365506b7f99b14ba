#pragma once

#include <memory>

class Triangle;
class Vertex;

// A half-edge of a triangle mesh; a kit record nothing in the game uses. It owns its vertex; the links
// to neighbours and to its triangle are non-owning, since they form cycles.
class HalfEdge {
public:
    std::shared_ptr<Vertex> v;
    Triangle* t = nullptr;
    HalfEdge* nextEdge = nullptr;
    HalfEdge* prevEdge = nullptr;
    HalfEdge* oppositeEdge = nullptr;

    explicit HalfEdge(std::shared_ptr<Vertex> _v) : v(std::move(_v)) {}
};
