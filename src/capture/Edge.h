#pragma once

#include <memory>

#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

class Vertex;

// A segment between two shared vertices; a kit record nothing in the game uses.
class Edge {
public:
    std::shared_ptr<Vertex> v1;
    std::shared_ptr<Vertex> v2;
    bool isIntersecting = false;

    Edge(std::shared_ptr<Vertex> _v1, std::shared_ptr<Vertex> _v2);
    Edge(const platform::Vec3& _v1, const platform::Vec3& _v2);  // two new vertices

    static platform::Vec2 GetVertex2D(const Vertex& v);  // (x, z)
    void FlipEdge();                                      // swaps v1 and v2
};
