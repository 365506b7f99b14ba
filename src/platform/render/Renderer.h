#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/MainLoop.h"
#include "platform/core/Service.h"
#include "platform/math/Mat4.h"
#include "platform/math/Rgba.h"
#include "platform/render/RenderScale.h"

namespace platform {

class Backdrop;
class Camera;
class DrawListBuilder;
class Engine;
class MeshDraw;
class MeshRenderer;
class ParticleEffect;
class SceneTarget;
class ShapeBatch;
class SoftSpriteBatch;
class TrailRenderer;
class UiRenderer;
class Window;
struct CameraView;
struct DrawList;

// Draws the frame into the window at the render moment and, when asked, keeps that frame for a PNG
// before it is presented. Mesh renderers, particle effects, trail ribbons and cameras put themselves on
// its lists while enabled, so a frame costs nothing for objects that do not draw. A frame: the lit shapes
// and meshes, the water and the sky where they left pixels free, then the soft sprites (foam and shadows,
// trails, particles), then the UI. The scene is drawn at a share of the window's resolution that follows
// what the frames cost (RenderScale), into a framebuffer of its own that is then drawn over the window;
// at the whole resolution it goes straight into the window. That framebuffer keeps its picture: a frame
// seen through the same view as the last draws again only the boxes where its items changed (SceneDamage),
// and presents again only round them, into a framebuffer of the window's size that keeps what was
// presented and is copied into the window (SceneTarget::PresentKept): the scene behind a page, where only
// the characters idle, costs little. On a GPU the scene is multisampled (smooth
// edges); a software rasteriser draws one sample a pixel, as smoothing would cost it frames. The UI
// always gets every pixel and smooths its own edges. A page's dim over the whole window is laid over the
// scene as it is presented (see BindScene), not drawn as a pass of its own; where the UI covers the window
// whole in an opaque colour (a page's panel), the scene is not presented at all.
class Renderer : public Service {
public:
    Renderer(Engine& engine, Window& window);
    ~Renderer() override;

    // From now on every frame drawn is read back before it is presented and the latest kept, for a
    // screenshot of whichever frame turns out to be the last (a run learns that only once it has ended).
    void KeepLastFrame() { keepLastFrame_ = true; }
    // The frame kept, as a PNG; false with the reason when no frame was kept or the file cannot be written.
    bool WriteLastFrame(const std::string& path, std::string& error) const;

    void Add(MeshRenderer& renderer);
    void Remove(const MeshRenderer& renderer);
    void Add(Camera& camera);
    void Remove(const Camera& camera);
    void Add(ParticleEffect& effect);
    void Remove(const ParticleEffect& effect);
    void Add(TrailRenderer& trail);
    void Remove(const TrailRenderer& trail);
    std::size_t DrawListSize() const { return meshes_.size(); }
    UiRenderer& Ui() const { return *ui_; }  // draws the canvases over the scene
    // The share of the window's width and height the 3D scene was last drawn at; pinned, a fixed share
    // (0.5 to 1) instead of the dynamic one, for tests and comparisons; nullopt, dynamic again.
    float SceneScale() const { return sceneScale_; }
    void PinSceneScale(std::optional<float> scale) { pinnedScale_ = scale; }
    // Whether a frame whose scene barely changed draws only what changed or all of it again (for tests that
    // compare the two). On by default in a window; off in the browser, where a kept picture once came out
    // black under the lose page's dim in one of five runs of the browser test: there every frame is drawn
    // and presented whole until that is understood.
    void KeepUnchangedScene(const bool keep) { keepUnchanged_ = keep; }

    void BeginFrame() override;
    void Render() override;

private:
    using Clock = std::chrono::steady_clock;

    CameraView ViewOf(const Camera& camera) const;
    static constexpr float kBehindDimScale = 0.65f;
    // Draws the scene; true when `dim` was laid over it on its way into the window.
    bool DrawScene(const Camera& camera, int width, int height, const std::optional<Rgba>& dim);
    bool BindScene(int width, int height, bool dimmed, std::array<int, 2>& size);
    void DrawSceneItems(const Camera& camera, const CameraView& view, double now);
    void JudgeFrame();
    double BudgetMs() const;
    void KeepFrame();

    Engine& engine_;
    Window& window_;
    std::unique_ptr<ShapeBatch> shapes_;
    std::unique_ptr<SoftSpriteBatch> sprites_;
    std::unique_ptr<Backdrop> backdrop_;
    std::unique_ptr<DrawListBuilder> builder_;
    std::unique_ptr<DrawList> frame_;
    std::unique_ptr<DrawList> previous_;  // the last frame's, whose picture the scene's framebuffer holds
    std::unique_ptr<MeshDraw> meshDraw_;  // mesh filters' meshes, one call each
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<SceneTarget> target_;
    RenderScale scale_;
    std::optional<float> pinnedScale_;
    // What the scene's framebuffer holds a picture of, besides `previous_`; none when the last frame's
    // scene went straight into the window.
    struct KeptScene {
        Mat4 viewProjection;
        Rgba clear;
        std::array<int, 2> size;
    };
    std::optional<KeptScene> kept_;
    bool keepUnchanged_ = !MainLoop::kInBrowser;
    float sceneScale_ = 1.0f;
    int samples_ = 0;  // per pixel of the scene; 0: one (see GlDevice::SceneSamples)
    Clock::time_point frameStart_;
    Clock::time_point lastFrameStart_;  // the one before; none before the second frame
    std::vector<MeshRenderer*> meshes_;
    std::vector<Camera*> cameras_;
    std::vector<ParticleEffect*> particles_;
    std::vector<TrailRenderer*> trails_;
    Rgba fallbackClear_{0.1f, 0.1f, 0.12f, 1.0f};  // no camera: a dark frame
    bool keepLastFrame_ = false;
    std::vector<std::uint8_t> lastFrame_;  // RGBA, top row first; empty until a frame is kept
    int lastWidth_ = 0;
    int lastHeight_ = 0;
};

}  // namespace platform
