#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Service.h"
#include "platform/math/Mat4.h"
#include "platform/math/Rgba.h"

namespace platform {

class Backdrop;
class Camera;
class DrawListBuilder;
class Engine;
class MeshDraw;
class MeshRenderer;
class ParticleEffect;
class ShapeBatch;
class SoftSpriteBatch;
class TrailRenderer;
class UiRenderer;
class Window;
struct CameraView;
struct DrawList;

// Draws the frame into the window at the render moment and, when asked, writes that frame as a PNG
// before it is presented. Mesh renderers, particle effects, trail ribbons and cameras put themselves on
// its lists while enabled, so a frame costs nothing for objects that do not draw. A frame: the lit shapes
// and meshes, the water and the sky where they left pixels free, then the soft sprites (foam and shadows,
// trails, particles), then the UI.
class Renderer : public Service {
public:
    Renderer(Engine& engine, Window& window);
    ~Renderer() override;

    void RequestScreenshot(std::string path) { screenshotPath_ = std::move(path); }
    bool ScreenshotFailed() const { return !screenshotError_.empty(); }
    const std::string& ScreenshotError() const { return screenshotError_; }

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

    void Render() override;

private:
    CameraView ViewOf(const Camera& camera) const;
    void DrawScene(const Camera& camera);
    void WriteScreenshot();

    Engine& engine_;
    Window& window_;
    std::unique_ptr<ShapeBatch> shapes_;
    std::unique_ptr<SoftSpriteBatch> sprites_;
    std::unique_ptr<Backdrop> backdrop_;
    std::unique_ptr<DrawListBuilder> builder_;
    std::unique_ptr<DrawList> frame_;
    std::unique_ptr<MeshDraw> meshDraw_;  // mesh filters' meshes, one call each
    std::unique_ptr<UiRenderer> ui_;
    std::vector<MeshRenderer*> meshes_;
    std::vector<Camera*> cameras_;
    std::vector<ParticleEffect*> particles_;
    std::vector<TrailRenderer*> trails_;
    Rgba fallbackClear_{0.1f, 0.1f, 0.12f, 1.0f};  // no camera: a dark frame
    std::optional<std::string> screenshotPath_;
    std::string screenshotError_;
};

}  // namespace platform
