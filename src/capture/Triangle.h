#pragma once

#include <memory>

#include "platform/math/Vec3.h"

class HalfEdge;
class Vertex;

// Three corners, shared with whoever else holds them.
class Triangle {
public:
    std::shared_ptr<Vertex> v1;
    std::shared_ptr<Vertex> v2;
    std::shared_ptr<Vertex> v3;
    std::shared_ptr<HalfEdge> halfEdge;

    Triangle(std::shared_ptr<Vertex> _v1, std::shared_ptr<Vertex> _v2, std::shared_ptr<Vertex> _v3);
    Triangle(const platform::Vec3& _v1, const platform::Vec3& _v2, const platform::Vec3& _v3);  // new vertices
    explicit Triangle(std::shared_ptr<HalfEdge> _halfEdge);  // corners empty

    void ChangeOrientation();  // swaps v1 and v2
};
