/*
 * Turns indexed meshes into flat-shaded vertex buffers without indices and draws each with one
 * call. Draw gets its buffers from UploadOf, which builds them through FlatVertices on first use
 * and later finds them by mesh address. The weak pointer in each entry tells a living mesh from a
 * freed one without keeping it alive. Draw does not call ReleaseUnused, so buffers of dead meshes
 * stay until that call, a reused address or the destructor.
 */
#include "platform/render/MeshDraw.h"

#include "platform/render/Gl.h"

#include <vector>

#include "platform/render/SceneLight.h"
#include "platform/render/ShaderProgram.h"

namespace platform {

namespace {

constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 viewProjection;
uniform mat4 model;
out vec3 vNormal;
void main() {
    vNormal = mat3(model) * normal;
    gl_Position = viewProjection * model * vec4(position, 1.0);
}
)";

// Normalising undoes the length that a scaling model matrix gives the normal.
constexpr const char* kFragmentShader = R"(
in vec3 vNormal;
uniform vec4 colour;
out vec4 fragColour;
void main() {
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
    fragColour = vec4(colour.rgb * SceneLight(n), colour.a);
}
)";

// Position then flat normal per corner; triangles with an index outside the mesh are skipped.
std::vector<float> FlatVertices(const Mesh& mesh) {
    std::vector<float> out;
    const int count = static_cast<int>(mesh.vertices.size());
    // The bound ignores an incomplete last triangle: 7 indices give two triangles.
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const int i0 = mesh.triangles[t], i1 = mesh.triangles[t + 1], i2 = mesh.triangles[t + 2];
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= count || i1 >= count || i2 >= count) continue;
        const Vec3& a = mesh.vertices[static_cast<std::size_t>(i0)];
        const Vec3& b = mesh.vertices[static_cast<std::size_t>(i1)];
        const Vec3& c = mesh.vertices[static_cast<std::size_t>(i2)];
        Vec3 n = Cross(b - a, c - a);
        const float length = n.Length();
        // A triangle without area has a zero cross product, so it takes Up rather than divide by
        // zero. With a = (0,0,0), b = (0,0,1) and c = (1,0,0) the normal is (0,1,0).
        n = length > 0.0f ? n * (1.0f / length) : Vec3::Up();
        for (const Vec3* p : {&a, &b, &c}) out.insert(out.end(), {p->x, p->y, p->z, n.x, n.y, n.z});
    }
    return out;
}

}  // namespace

MeshDraw::MeshDraw() {
    program_ = ShaderProgram::Build(kVertexShader, kFragmentShader, "mesh", SceneLight::kGlsl);
    // A program of 0 keeps Ready false, and Draw then returns before any GL call.
    if (!program_) return;
    viewProjectionLocation_ = glGetUniformLocation(program_, "viewProjection");
    modelLocation_ = glGetUniformLocation(program_, "model");
    colourLocation_ = glGetUniformLocation(program_, "colour");
}

MeshDraw::~MeshDraw() {
    for (const auto& [key, upload] : uploads_) Free(upload);
    if (program_) glDeleteProgram(program_);
}

void MeshDraw::Free(const Upload& upload) {
    if (upload.buffer) glDeleteBuffers(1, &upload.buffer);
    if (upload.vao) glDeleteVertexArrays(1, &upload.vao);
}

MeshDraw::Upload* MeshDraw::UploadOf(const std::shared_ptr<const Mesh>& mesh) {
    auto it = uploads_.find(mesh.get());
    // The address alone proves nothing: an entry whose mesh has died locks to null, which cannot
    // equal the living mesh.
    if (it != uploads_.end() && it->second.mesh.lock() == mesh) return &it->second;
    if (it != uploads_.end()) {  // a new mesh at the address of a freed one
        Free(it->second);
        uploads_.erase(it);
    }
    const std::vector<float> vertices = FlatVertices(*mesh);
    // Each corner takes six floats, so two valid triangles give 36 floats and a vertexCount of 6.
    Upload upload{mesh, 0, 0, static_cast<int>(vertices.size() / 6)};
    glGenVertexArrays(1, &upload.vao);
    glBindVertexArray(upload.vao);
    glGenBuffers(1, &upload.buffer);
    glBindBuffer(GL_ARRAY_BUFFER, upload.buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The vertex array records the buffer bound at this moment, so the buffer must be bound first;
    // Draw then needs to bind only the vertex array.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    // Map nodes do not move, so the returned pointer holds until this entry is erased.
    return &uploads_.emplace(mesh.get(), upload).first->second;
}

void MeshDraw::Draw(const std::shared_ptr<const Mesh>& mesh, const Mat4& model, const Rgba& colour,
                    const Mat4& viewProjection) {
    if (!Ready() || !mesh) return;
    const Upload* upload = UploadOf(mesh);
    // A mesh with no valid triangle still keeps its entry, so it is not converted again on each
    // draw.
    if (upload->vertexCount == 0) return;
    glUseProgram(program_);
    glUniformMatrix4fv(viewProjectionLocation_, 1, GL_FALSE, viewProjection.m.data());
    glUniformMatrix4fv(modelLocation_, 1, GL_FALSE, model.m.data());
    glUniform4f(colourLocation_, colour.r, colour.g, colour.b, colour.a);
    glBindVertexArray(upload->vao);
    glDrawArrays(GL_TRIANGLES, 0, upload->vertexCount);
    glBindVertexArray(0);
}

void MeshDraw::ReleaseUnused() {
    for (auto it = uploads_.begin(); it != uploads_.end();) {
        if (it->second.mesh.expired()) {
            Free(it->second);
            // Erasing invalidates the iterator, so the loop goes on from the one that erase
            // returns.
            it = uploads_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
