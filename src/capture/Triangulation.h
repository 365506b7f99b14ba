#pragma once

#include <memory>
#include <vector>

#include "capture/Triangle.h"
#include "capture/Vertex.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"

// Ear clipping of a simple polygon in the board plane (x right, z up), listed counterclockwise. A vertex
// lying on a candidate ear's edge does not stop that ear (the L-shape's first triangle needs it); on
// some outlines that lets overlapping triangles through, so the result's area is checked against the
// polygon's and a mismatch fails like an outline without an ear. Nothing in the game calls it: the
// meshes of outlines come from platform::MeshFromOutline, which is sound on every simple outline.
class Triangulation : public platform::Component {
  public:
    // n − 2 triangles for n points. Throws std::out_of_range for fewer than 3 points, a clockwise or
    // self-crossing outline (no ear left), or triangles whose area is not the polygon's.
    static std::vector<std::shared_ptr<Triangle>> TriangulateConcavePolygon(
        const std::vector<platform::Vec3>& points);

  private:
    static void CheckIfReflexOrConvex(Vertex& v);
    static void IsVertexEar(Vertex& v, const VertexList& vertices, VertexList& earVertices);
    static std::vector<std::shared_ptr<Triangle>> Clip(const std::vector<platform::Vec3>& points);
};
