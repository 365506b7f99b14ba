#pragma once

#include <memory>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

class Block;
class HalfEdge;
class Triangle;

// A point of the board plane with the links the triangulation and the free-block grid need. Vertices
// are shared by reference (std::shared_ptr) and always compared by identity, never by position.
// The ring and back links (prevVertex, nextVertex, halfEdge, triangle) and the block are non-owning:
// rings would otherwise own themselves, and blocks belong to the scene, which never destroys them
// during a level.
class Vertex {
  public:
    platform::Vec3 position;
    HalfEdge* halfEdge = nullptr;  // nothing sets it
    Triangle* triangle = nullptr;  // nothing sets it
    Vertex* prevVertex = nullptr;  // previous vertex on a polygon ring
    Vertex* nextVertex = nullptr;  // next vertex on a polygon ring
    platform::Vec3 edgeDirection;  // nothing sets it
    bool isReflex = false;         // interior angle reflex or straight (triangulation)
    bool isConvex = false;         // interior angle convex (triangulation)
    bool isEar = false;            // nothing sets it
    bool isEmpty = false;          // nothing sets it
    Block* block = nullptr;        // the board block standing here; null for plain vertices

    explicit Vertex(const platform::Vec3& _position) : position(_position) {}
    Vertex(const platform::Vec3& _position, Block* _block) : position(_position), block(_block) {}

    platform::Vec2 GetPos2D_XZ() const { return {position.x, position.z}; }  // (x, z)
};

using VertexList = std::vector<std::shared_ptr<Vertex>>;  // a list of shared vertices, order kept

// Vertices handed out by the free-block grid: plain pointers into its own store, which keeps every vertex
// it made (taken ones too) for as long as the grid lives, the level. A capture hands out thousands at once,
// without a reference count touched.
using GridVertices = std::vector<const Vertex*>;
