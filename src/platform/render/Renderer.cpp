#include "platform/render/Renderer.h"

#include "platform/render/Gl.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/MainLoop.h"
#include "platform/math/Mat4.h"
#include "platform/render/Backdrop.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraView.h"
#include "platform/render/DrawList.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/GlDevice.h"
#include "platform/render/MeshDraw.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneDamage.h"
#include "platform/render/SceneTarget.h"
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
      previous_(std::make_unique<DrawList>()),
      meshDraw_(std::make_unique<MeshDraw>()), ui_(std::make_unique<UiRenderer>(engine, window)),
      target_(std::make_unique<SceneTarget>()),
      scale_(MainLoop::kInBrowser ? RenderScale::Cost::Interval : RenderScale::Cost::Work),
      samples_(GlDevice::SceneSamples()) {}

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

void Renderer::BeginFrame() {
    lastFrameStart_ = frameStart_;
    frameStart_ = Clock::now();
}

void Renderer::Render() {
    const int width = window_.Width(), height = window_.Height();
    ui_->Prepare();
    bool dimDrawn = false;
    if (Camera* camera = cameras_.empty() ? nullptr : cameras_.front()) {
        dimDrawn = DrawScene(*camera, width, height, ui_->Dim());
    } else {
        glViewport(0, 0, width, height);
        glClearColor(fallbackClear_.r, fallbackClear_.g, fallbackClear_.b, fallbackClear_.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    ui_->Render(dimDrawn);
    if (keepLastFrame_) KeepFrame();
    window_.Swap();
    JudgeFrame();
}

// The scene's framebuffer at the scale in use, bound with its viewport, its size in `size`; false when the
// scene goes straight into the window (the whole resolution, or no framebuffer of its own to be had).
// Under a page's dim the scene goes through its framebuffer, at most at kBehindDimScale: the present pass
// lays the dim over it, so the dim costs no pass of its own, and a dimmed scene needs fewer pixels.
bool Renderer::BindScene(const int width, const int height, const bool dimmed, std::array<int, 2>& size) {
    sceneScale_ = pinnedScale_ ? std::clamp(*pinnedScale_, RenderScale::kLowest, 1.0f) : scale_.Scale();
    if (dimmed && !pinnedScale_) sceneScale_ = std::min(sceneScale_, kBehindDimScale);
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * sceneScale_)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * sceneScale_)));
    if ((w != width || h != height || samples_ > 1 || dimmed) && target_->Bind(w, h, samples_)) {
        glViewport(0, 0, w, h);
        size = {w, h};
        return true;
    }
    sceneScale_ = 1.0f;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    size = {width, height};
    return false;
}

// The frame's cost to the dynamic resolution: its work on the desktop, its interval in a browser.
void Renderer::JudgeFrame() {
    if (pinnedScale_ || lastFrameStart_ == Clock::time_point{}) return;
    const auto ms = [](const Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    const double cost = MainLoop::kInBrowser ? ms(frameStart_ - lastFrameStart_) : ms(Clock::now() - frameStart_);
    scale_.AddFrame(cost, BudgetMs());
}

// A frame's share of a second at the pace the frames are kept to: the game's target rate, else the
// display's (60 Hz when it does not say), as the frame pacer has it.
double Renderer::BudgetMs() const {
    const int target = engine_.time().TargetFrameRate();
    const int display = window_.RefreshRate();
    return 1000.0 / (target > 0 ? target : display > 0 ? display : 60);
}

CameraView Renderer::ViewOf(const Camera& camera) const {
    return camera.ViewAt(static_cast<float>(window_.Width()) / static_cast<float>(std::max(window_.Height(), 1)));
}

bool Renderer::DrawScene(const Camera& camera, const int width, const int height, const std::optional<Rgba>& dim) {
    std::array<int, 2> size{};
    const bool own = BindScene(width, height, dim.has_value(), size);
    const Rgba clear = camera.backgroundColour;
    const CameraView view = ViewOf(camera);
    const double now = engine_.time().GameTimeExact();
    builder_->Build(meshes_, particles_, trails_, view, now, *frame_);
    // The scene's own framebuffer still holds the last frame's picture: only what changed is drawn again.
    const bool kept = own && keepUnchanged_ && kept_ && kept_->viewProjection.m == view.viewProjection.m &&
                      kept_->clear == clear && kept_->size == size;
    const std::optional<std::vector<Rect>> damage =
        kept ? SceneDamage::Between(*previous_, *frame_, view.viewProjection, size[0], size[1]) : std::nullopt;
    if (!damage) {
        DrawSceneItems(camera, view, now);
    } else {
        glEnable(GL_SCISSOR_TEST);
        for (const Rect& box : *damage) {
            glScissor(static_cast<int>(box.min.x), static_cast<int>(box.min.y), static_cast<int>(box.size.x),
                      static_cast<int>(box.size.y));
            DrawSceneItems(camera, view, now);
        }
        glDisable(GL_SCISSOR_TEST);
    }
    kept_ = own ? std::optional<KeptScene>(KeptScene{view.viewProjection, clear, size}) : std::nullopt;
    std::swap(frame_, previous_);
    if (own) {
        // A view that stays presents again only round what changed, from what it presented before; a
        // scene drawn whole (water's waves, items that came or went) is presented whole, straight.
        const Rgba over = dim.value_or(Rgba{0.0f, 0.0f, 0.0f, 0.0f});
        if (!damage || !target_->PresentKept(width, height, over, ui_->Cover(), *damage))
            target_->Present(width, height, over, ui_->Cover());
    }
    return own && dim;
}

// Every item of the frame's draw list, over the clear colour, into what is bound (within the scissor box
// where one is set).
void Renderer::DrawSceneItems(const Camera& camera, const CameraView& view, const double now) {
    const Rgba clear = camera.backgroundColour;
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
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

void Renderer::KeepFrame() {
    if (!window_.ReadPixels(lastFrame_)) lastFrame_.clear();
    lastWidth_ = window_.Width();
    lastHeight_ = window_.Height();
}

bool Renderer::WriteLastFrame(const std::string& path, std::string& error) const {
    if (lastFrame_.empty()) {
        error = "no frame was drawn for " + path;
        return false;
    }
    return WritePng(path, lastWidth_, lastHeight_, lastFrame_, &error);
}

}  // namespace platform
