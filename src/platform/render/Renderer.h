#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Service.h"
#include "platform/math/Mat4.h"
#include "platform/math/Rgba.h"

namespace platform {

class BoxBatch;
class Camera;
class Engine;
class MeshDraw;
class MeshRenderer;
class UiRenderer;
class Window;

// Draws the frame into the window at the render moment and, when asked, writes that frame as a PNG
// before it is presented. Mesh renderers and cameras put themselves on its lists while enabled, so a
// frame costs nothing for objects that do not draw.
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
    std::size_t DrawListSize() const { return meshes_.size(); }
    UiRenderer& Ui() const { return *ui_; }  // draws the canvases over the scene

    void Render() override;

private:
    void DrawMeshes(const Camera& camera) const;
    bool DrawOwnMesh(const MeshRenderer& renderer, const Mat4& viewProjection) const;
    void WriteScreenshot();

    Engine& engine_;
    Window& window_;
    std::unique_ptr<BoxBatch> boxes_;
    std::unique_ptr<MeshDraw> meshDraw_;  // mesh filters' meshes; the rest draw as boxes
    std::unique_ptr<UiRenderer> ui_;
    std::vector<MeshRenderer*> meshes_;
    std::vector<Camera*> cameras_;
    Rgba fallbackClear_{0.1f, 0.1f, 0.12f, 1.0f};  // no camera: a dark frame
    std::optional<std::string> screenshotPath_;
    std::string screenshotError_;
};

}  // namespace platform
