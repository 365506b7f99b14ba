#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/math/Rect.h"
#include "platform/math/Rgba.h"

namespace platform {

class Engine;
class Window;

// Draws every canvas in screen space over the 3D frame (called at the end of Renderer::Render), in the
// UI system's draw order: images as distance-field shapes and icons with colour, alpha and fill, labels
// from glyph atlases at the pixel size in use (a few sizes kept, the least used dropped), each label laid
// out again only when it changes. Also tells the UI system the window's drawable size, so layout and hit
// testing use real pixels. The fonts load at construction: without them Ready() is false and Error() says
// why in one line.
class UiRenderer {
public:
    UiRenderer(Engine& engine, Window& window);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool Ready() const { return error_.empty(); }
    const std::string& Error() const { return error_; }  // "no font: ...", or a shader that failed
    // At the render moment, before the scene: walks the canvases for this frame and finds the dim, the
    // topmost plain rectangle over the whole window that lets what is under it show through.
    void Prepare();
    std::optional<Rgba> Dim() const;  // the dim Prepare found, its alpha below 1
    // The largest block of whole window pixels (y up, as GL has them) that one image Prepare walked
    // covers in an opaque colour of its own, such as a page's panel: what is drawn under it does not show
    // there. None when no image covers a worthwhile share of the window.
    std::optional<Rect> Cover() const;
    // Draws what Prepare walked. `dimDrawn`: the scene was presented with the dim laid over it already;
    // then the dim is not drawn again, and what comes under it is drawn in the colours it would show
    // under the dim (the same result, without a pass over the whole window).
    void Render(bool dimDrawn);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string error_;
};

}  // namespace platform
