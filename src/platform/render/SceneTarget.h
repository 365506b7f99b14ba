#pragma once

#include <cstdint>
#include <optional>
#include <vector>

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
    void Present(int windowWidth, int windowHeight, const Rgba& dim, const std::optional<Rect>& hole);
    // As Present, but into a framebuffer of the window's size that keeps what it was given, copied into
    // the window whole afterwards (a copy costs far less than the filtered pass): only round `changed`
    // (boxes of the scene's pixels, y up) is presented again, or all of it when the copy is not up to
    // date. False, having drawn nothing, when the dim or the hole is not the last frame's (Present then)
    // or this GL cannot make that framebuffer.
    bool PresentKept(int windowWidth, int windowHeight, const Rgba& dim, const std::optional<Rect>& hole,
                     const std::vector<Rect>& changed);

private:
    struct Buffers {
        std::uint32_t framebuffer = 0;
        std::uint32_t colour = 0;  // a texture, or a multisampled renderbuffer
        std::uint32_t depth = 0;
    };
    bool Make(int width, int height, int samples);
    void Free();
    bool MakeKept(int width, int height);
    void Resolve() const;
    void Draw(int windowWidth, int windowHeight, const Rgba& dim) const;  // over the viewport, as it is cut
    Rect InWindow(const Rect& box, int windowWidth, int windowHeight) const;

    Buffers resolved_;  // single-sampled, its colour a texture the present pass samples
    Buffers multi_;     // multisampled, resolved into resolved_ first; none when one sample
    int width_ = 0;
    int height_ = 0;
    int samples_ = 0;
    bool broken_ = false;  // this GL would not complete the framebuffer: asked no more
    // What was presented last, kept at the window's size for PresentKept; valid while nothing else drew.
    Buffers kept_;
    int keptWidth_ = 0;
    int keptHeight_ = 0;
    bool keptValid_ = false;
    bool keptBroken_ = false;
    std::optional<Rect> keptHole_;
    float keptDim_[4] = {0, 0, 0, 0};
    std::uint32_t program_ = 0;
    std::uint32_t vao_ = 0;
    int sceneLocation_ = -1;
    int dimLocation_ = -1;
};

}  // namespace platform
