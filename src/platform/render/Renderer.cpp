#include "platform/render/Renderer.h"

#include "platform/render/Gl.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/math/Mat4.h"
#include "platform/render/Backdrop.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraView.h"
#include "platform/render/DrawList.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/MeshDraw.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/ShapeBatch.h"
#include "platform/render/SoftSpriteBatch.h"
#include "platform/render/Window.h"
#include "platform/ui/UiRenderer.h"

namespace platform {

Renderer::Renderer(Engine& engine, Window& window)
    : engine_(engine), window_(window), shapes_(std::make_unique<ShapeBatch>()),
      sprites_(std::make_unique<SoftSpriteBatch>()), backdrop_(std::make_unique<Backdrop>()),
      builder_(std::make_unique<DrawListBuilder>()), frame_(std::make_unique<DrawList>()),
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
void Renderer::Add(ParticleEffect& effect) { particles_.push_back(&effect); }
void Renderer::Remove(const ParticleEffect& effect) { std::erase(particles_, &effect); }
void Renderer::Add(TrailRenderer& trail) { trails_.push_back(&trail); }
void Renderer::Remove(const TrailRenderer& trail) { std::erase(trails_, &trail); }

void Renderer::Render() {
    glViewport(0, 0, window_.Width(), window_.Height());
    Camera* camera = cameras_.empty() ? nullptr : cameras_.front();
    const Rgba clear = camera ? camera->backgroundColour : fallbackClear_;
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera) DrawScene(*camera);
    ui_->Render();
    if (screenshotPath_) WriteScreenshot();
    window_.Swap();
}

CameraView Renderer::ViewOf(const Camera& camera) const {
    const float aspect = static_cast<float>(window_.Width()) / static_cast<float>(std::max(window_.Height(), 1));
    const Transform& eye = camera.transform();
    return CameraView::Of(eye.Position(), eye.Rotation(), camera.FieldOfViewAt(aspect), aspect, camera.nearClip,
                          camera.farClip);
}

void Renderer::DrawScene(const Camera& camera) {
    const CameraView view = ViewOf(camera);
    const double now = engine_.time().GameTimeExact();
    builder_->Build(meshes_, particles_, trails_, view, now, *frame_);
    glEnable(GL_DEPTH_TEST);
    shapes_->Draw(frame_->shapes, view.viewProjection);
    meshDraw_->ReleaseUnused();
    for (const DrawList::MeshItem& item : frame_->meshes)
        meshDraw_->Draw(item.mesh, item.model, item.colour, view.viewProjection);
    if (frame_->water)
        backdrop_->DrawWater(frame_->water->colour, frame_->water->height, view, camera.farClip, static_cast<float>(now));
    backdrop_->DrawSky(camera.backgroundColour);
    sprites_->Draw(frame_->ground, view.viewProjection);
    sprites_->Draw(frame_->trails, view.viewProjection);
    sprites_->Draw(frame_->sparks, view.viewProjection);
}

void Renderer::WriteScreenshot() {
    std::vector<std::uint8_t> pixels;
    std::string error = "cannot read the frame back";
    if (!window_.ReadPixels(pixels) || !WritePng(*screenshotPath_, window_.Width(), window_.Height(), pixels, &error))
        screenshotError_ = error;
    screenshotPath_.reset();
}

}  // namespace platform
