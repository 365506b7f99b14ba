#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "platform/math/Mat4.h"
#include "platform/math/Rgba.h"
#include "platform/render/Mesh.h"

namespace platform {

// Draws the meshes of mesh filters one call each, in a plain colour lit by the same directional light as
// the boxes, with flat normals from the triangles (a mesh's own normals are not needed) and both sides
// lit, since an outline mesh may face either way. Each mesh is uploaded once and kept while its object
// lives; one whose last owner let go is freed at the next draw. Needs a current OpenGL 3.3 context.
class MeshDraw {
public:
    MeshDraw();
    ~MeshDraw();
    MeshDraw(const MeshDraw&) = delete;
    MeshDraw& operator=(const MeshDraw&) = delete;

    bool Ready() const { return program_ != 0; }
    void Draw(const std::shared_ptr<const Mesh>& mesh, const Mat4& model, const Rgba& colour,
              const Mat4& viewProjection);
    void ReleaseUnused();  // frees the buffers of meshes nobody holds any more

private:
    struct Upload {
        std::weak_ptr<const Mesh> mesh;
        std::uint32_t vao = 0;
        std::uint32_t buffer = 0;
        int vertexCount = 0;
    };
    Upload* UploadOf(const std::shared_ptr<const Mesh>& mesh);
    static void Free(const Upload& upload);

    std::uint32_t program_ = 0;
    int viewProjectionLocation_ = -1;
    int modelLocation_ = -1;
    int colourLocation_ = -1;
    std::map<const Mesh*, Upload> uploads_;
};

}  // namespace platform
