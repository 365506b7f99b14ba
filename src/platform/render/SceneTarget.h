#pragma once

#include <cstdint>
#include <optional>

#include "platform/math/Rect.h"

namespace platform {

struct Rgba;

// Where the 3D scene is drawn when it is not drawn straight into the window: a framebuffer of its own at
// the scene's size (smaller than the window under a dynamic resolution), multisampled where asked.
// Present then resolves it and draws it over the whole window, filtered, and the UI goes on top at the
// window's own resolution. Needs a current OpenGL 3.3 (or WebGL 2) context.
class SceneTarget {
public:
    SceneTarget();
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Makes (or keeps) a framebuffer of that size with `samples` per pixel (0 or 1: one) and binds it;
    // false when this GL cannot make one, and the window's own framebuffer is bound instead.
    bool Bind(int width, int height, int samples);
    // The scene's framebuffer over the window's (the default framebuffer), filling its viewport, with
    // `dim` laid over it at its alpha (transparent: none); around `hole` only (whole window pixels, y up),
    // where what is drawn next covers the window's pixels whole.
    void Present(int windowWidth, int windowHeight, const Rgba& dim, const std::optional<Rect>& hole) const;

private:
    struct Buffers {
        std::uint32_t framebuffer = 0;
        std::uint32_t colour = 0;  // a texture, or a multisampled renderbuffer
        std::uint32_t depth = 0;
    };
    bool Make(int width, int height, int samples);
    void Free();

    Buffers resolved_;  // single-sampled, its colour a texture the present pass samples
    Buffers multi_;     // multisampled, resolved into resolved_ first; none when one sample
    int width_ = 0;
    int height_ = 0;
    int samples_ = 0;
    bool broken_ = false;  // this GL would not complete the framebuffer: asked no more
    std::uint32_t program_ = 0;
    std::uint32_t vao_ = 0;
    int sceneLocation_ = -1;
    int dimLocation_ = -1;
};

}  // namespace platform
