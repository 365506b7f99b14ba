#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/math/Mat4.h"
#include "platform/render/BoxBatch.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshDraw.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/ui/UiRenderer.h"

namespace platform {

Renderer::Renderer(Engine& engine, Window& window)
    : engine_(engine), window_(window), boxes_(std::make_unique<BoxBatch>()),
      meshDraw_(std::make_unique<MeshDraw>()),
      ui_(std::make_unique<UiRenderer>(engine, window)) {}

Renderer::~Renderer() = default;

void Renderer::Add(MeshRenderer& renderer) {
    renderer.drawSlot_ = meshes_.size();
    meshes_.push_back(&renderer);
}

void Renderer::Remove(const MeshRenderer& renderer) {  // swap with the last: a big capture stays linear
    const std::size_t slot = renderer.drawSlot_;
    if (slot >= meshes_.size() || meshes_[slot] != &renderer) return;
    meshes_[slot] = meshes_.back();
    meshes_[slot]->drawSlot_ = slot;
    meshes_.pop_back();
}
void Renderer::Add(Camera& camera) { cameras_.push_back(&camera); }
void Renderer::Remove(const Camera& camera) { std::erase(cameras_, &camera); }

void Renderer::Render() {
    glViewport(0, 0, window_.Width(), window_.Height());
    const Camera* camera = cameras_.empty() ? nullptr : cameras_.front();
    const Rgba clear = camera ? camera->backgroundColour : fallbackClear_;
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera) DrawMeshes(*camera);
    ui_->Render();
    if (screenshotPath_) WriteScreenshot();
    window_.Swap();
}

void Renderer::DrawMeshes(const Camera& camera) const {
    const float aspect = static_cast<float>(window_.Width()) / static_cast<float>(std::max(window_.Height(), 1));
    const Transform& eye = camera.transform();
    const Mat4 viewProjection = Mat4::Perspective(camera.fieldOfView, aspect, camera.nearClip, camera.farClip) *
                                Mat4::View(eye.Position(), eye.Rotation());
    glEnable(GL_DEPTH_TEST);
    meshDraw_->ReleaseUnused();
    std::vector<BoxBatch::Instance> instances;
    instances.reserve(meshes_.size());
    for (const MeshRenderer* mesh : meshes_) {
        if (!mesh->sharedMaterial || DrawOwnMesh(*mesh, viewProjection)) continue;
        const Transform& t = mesh->transform();
        instances.push_back({Mat4::TRS(t.Position(), t.Rotation(), t.LossyScale()), mesh->sharedMaterial->color});
    }
    boxes_->Draw(instances, viewProjection);
}

// A renderer beside a mesh filter that holds a mesh draws that mesh (a captured area); false otherwise.
bool Renderer::DrawOwnMesh(const MeshRenderer& renderer, const Mat4& viewProjection) const {
    const MeshFilter* filter = renderer.GetComponent<MeshFilter>();
    if (!filter || !filter->mesh) return false;
    const Transform& t = renderer.transform();
    meshDraw_->Draw(filter->mesh, Mat4::TRS(t.Position(), t.Rotation(), t.LossyScale()),
                    renderer.sharedMaterial->color, viewProjection);
    return true;
}

void Renderer::WriteScreenshot() {
    std::vector<std::uint8_t> pixels;
    std::string error = "cannot read the frame back";
    if (!window_.ReadPixels(pixels) || !WritePng(*screenshotPath_, window_.Width(), window_.Height(), pixels, &error))
        screenshotError_ = error;
    screenshotPath_.reset();
}

}  // namespace platform
