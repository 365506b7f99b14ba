/*
 * Draws the 3D scene into an offscreen framebuffer and puts the finished picture into the window.
 * Bind remakes the buffers only when the size or sample count differs, the caller draws the scene,
 * and Present or PresentKept ends the frame. Both resolve multi_ into resolved_ where there is a
 * multi_, then have Draw stretch resolved_'s texture over the window. PresentKept goes through
 * kept_, a window-sized copy in which only changed boxes are redrawn; keptValid_ tells whether
 * that copy matches the last frame, and Free and Present clear it. When PresentKept returns false,
 * the frame still needs Present.
 */
#include "platform/render/SceneTarget.h"

#include "platform/render/Gl.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/math/Rgba.h"
#include "platform/render/ShaderProgram.h"

namespace platform {

namespace {

// One triangle over the viewport, sampling the scene's texture with bilinear filtering.
constexpr const char* kVertexShader = R"(
out vec2 uv;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    uv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// `dim`: a colour laid over the scene at its alpha (none at 0), for a page's dim that then needs no pass.
constexpr const char* kFragmentShader = R"(
in vec2 uv;
uniform sampler2D scene;
uniform vec4 dim;
out vec4 fragColour;
void main() { fragColour = vec4(mix(texture(scene, uv).rgb, dim.rgb, dim.a), 1.0); }
)";

// The sample count has to equal that of the colour buffer attached beside it, or the framebuffer
// is incomplete; 0 and 1 both give plain storage. The caller owns the returned name, and the
// renderbuffer stays bound.
GLuint DepthBuffer(const int width, const int height, const int samples) {
    GLuint depth = 0;
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    if (samples > 1) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    else glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    return depth;
}

// Checks whichever framebuffer is bound at the moment, so it is called straight after the
// attachments are made.
bool Complete() { return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }

}  // namespace

SceneTarget::SceneTarget() {
    program_ = ShaderProgram::Build(kVertexShader, kFragmentShader, "scene present");
    if (program_) {
        sceneLocation_ = glGetUniformLocation(program_, "scene");
        dimLocation_ = glGetUniformLocation(program_, "dim");
    }
    // The triangle comes from gl_VertexID alone, but a core profile does not draw without a vertex
    // array bound, so an empty one is kept.
    glGenVertexArrays(1, &vao_);
}

SceneTarget::~SceneTarget() {
    Free();
    if (kept_.framebuffer) glDeleteFramebuffers(1, &kept_.framebuffer);
    if (kept_.colour) glDeleteTextures(1, &kept_.colour);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

// Drops the scene's buffers but not kept_, whose size follows the window; its pixels stop counting
// as current, so the next PresentKept that goes ahead redraws it whole. Names are reset to 0, so a
// second call in a row, as Bind may make, deletes nothing twice.
void SceneTarget::Free() {
    keptValid_ = false;
    for (Buffers* b : {&resolved_, &multi_}) {
        if (b->framebuffer) glDeleteFramebuffers(1, &b->framebuffer);
        if (b->depth) glDeleteRenderbuffers(1, &b->depth);
        // The two colours are different kinds of GL object, a texture in resolved_ and a
        // renderbuffer in multi_, and each needs its own delete call.
        if (b == &resolved_ && b->colour) glDeleteTextures(1, &b->colour);
        if (b == &multi_ && b->colour) glDeleteRenderbuffers(1, &b->colour);
        *b = Buffers{};
    }
    width_ = height_ = samples_ = 0;
}

bool SceneTarget::Bind(const int width, const int height, const int samples) {
    // 0 and 1 both mean one sample, so going from one to the other rebuilds nothing.
    const int wanted = samples > 1 ? samples : 0;
    if (width != width_ || height != height_ || wanted != samples_) {
        Free();
        // Make can fail halfway with some objects already created, hence the second Free.
        if (broken_ || !program_ || width <= 0 || height <= 0 || !Make(width, height, wanted)) {
            Free();
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, multi_.framebuffer ? multi_.framebuffer : resolved_.framebuffer);
    return true;
}

// Builds resolved_ in any case, and multi_ too when samples is above 0; the depth buffer then
// belongs to multi_ alone, since only colour is resolved. On failure the objects made so far are
// left for Bind to free.
bool SceneTarget::Make(const int width, const int height, const int samples) {
    glGenTextures(1, &resolved_.colour);
    glBindTexture(GL_TEXTURE_2D, resolved_.colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and this texture has one level only: without a
    // filter set here it would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &resolved_.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, resolved_.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolved_.colour, 0);
    if (samples == 0) {  // the scene's depth goes with the one colour buffer
        resolved_.depth = DepthBuffer(width, height, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, resolved_.depth);
    }
    bool ok = Complete();
    if (ok && samples > 0) {
        glGenRenderbuffers(1, &multi_.colour);
        glBindRenderbuffer(GL_RENDERBUFFER, multi_.colour);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        multi_.depth = DepthBuffer(width, height, samples);
        glGenFramebuffers(1, &multi_.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, multi_.framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, multi_.colour);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, multi_.depth);
        ok = Complete();
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (!ok) {
        Log::Warning("the scene's own framebuffer is incomplete on this GL: the scene is drawn at the window's size");
        // Nothing clears this again, so a later Bind that needs new buffers gives up at once
        // instead of retrying and logging every frame.
        broken_ = true;
        return false;
    }
    width_ = width;
    height_ = height;
    samples_ = samples;
    return true;
}

void SceneTarget::Resolve() const {
    if (!multi_.framebuffer) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, multi_.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.framebuffer);
    // A multisample resolve needs source and target of equal size, so the scaling is left to Draw.
    // Blits obey the scissor, so this has to run before the callers turn it on.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void SceneTarget::Draw(const int windowWidth, const int windowHeight, const Rgba& dim) const {
    // The viewport is the whole window even when a scissor cuts the drawing, so a pixel gets the
    // same uv in a band or box as in a full pass, and no seams show.
    glViewport(0, 0, windowWidth, windowHeight);
    glDisable(GL_DEPTH_TEST);
    // Blending is off because the shader mixes the dim in itself: a pixel covered by two boxes is
    // overwritten with the same value, not dimmed twice.
    glDisable(GL_BLEND);
    glUseProgram(program_);
    glUniform1i(sceneLocation_, 0);
    glUniform4f(dimLocation_, dim.r, dim.g, dim.b, dim.a);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, resolved_.colour);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

// Around the hole, the triangle cut to the bands about it: each pixel sampled as without.
void SceneTarget::Present(const int windowWidth, const int windowHeight, const Rgba& dim, const std::optional<Rect>& hole) {
    // This frame bypasses kept_, so the copy no longer matches what the window shows.
    keptValid_ = false;
    if (!resolved_.framebuffer) return;
    Resolve();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!hole) {
        Draw(windowWidth, windowHeight, dim);
        return;
    }
    // In an 800 x 600 window, a hole from (100, 50) to (500, 350) leaves 800 x 50 below, 800 x 250
    // above, 100 x 300 on the left and 300 x 300 on the right. The bands do not overlap, and a
    // hole touching an edge gives an empty band, which is skipped.
    const int x0 = static_cast<int>(hole->min.x), y0 = static_cast<int>(hole->min.y);
    const int x1 = static_cast<int>(hole->Max().x), y1 = static_cast<int>(hole->Max().y);
    const int bands[4][4] = {{0, 0, windowWidth, y0}, {0, y1, windowWidth, windowHeight - y1},
                             {0, y0, x0, y1 - y0}, {x1, y0, windowWidth - x1, y1 - y0}};
    glEnable(GL_SCISSOR_TEST);
    for (const auto& band : bands)
        if (band[2] > 0 && band[3] > 0) {
            glScissor(band[0], band[1], band[2], band[3]);
            Draw(windowWidth, windowHeight, dim);
        }
    glDisable(GL_SCISSOR_TEST);
}

bool SceneTarget::MakeKept(const int width, const int height) {
    // A framebuffer already of this size keeps its pixels, which partial updates build on; a new
    // size throws them away and clears keptValid_.
    if (kept_.framebuffer && keptWidth_ == width && keptHeight_ == height) return true;
    if (kept_.framebuffer) glDeleteFramebuffers(1, &kept_.framebuffer);
    if (kept_.colour) glDeleteTextures(1, &kept_.colour);
    kept_ = Buffers{};
    keptValid_ = false;
    if (keptBroken_) return false;
    glGenTextures(1, &kept_.colour);
    glBindTexture(GL_TEXTURE_2D, kept_.colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenFramebuffers(1, &kept_.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, kept_.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, kept_.colour, 0);
    keptBroken_ = !Complete();
    keptWidth_ = width;
    keptHeight_ = height;
    return !keptBroken_;
}

// A box of the scene's pixels as the window's pixels its filtered samples reach: a scene pixel more each
// way (the filter reads neighbours), and a window pixel.
Rect SceneTarget::InWindow(const Rect& box, const int windowWidth, const int windowHeight) const {
    const float sx = static_cast<float>(windowWidth) / static_cast<float>(width_);
    const float sy = static_cast<float>(windowHeight) / static_cast<float>(height_);
    // With a 400 x 300 scene in an 800 x 600 window the scale is 2, so a box from (10, 20) to (15,
    // 25) becomes (17, 37) to (33, 53): floor(9 * 2) - 1 = 17 and ceil(16 * 2) + 1 = 33.
    const float x0 = std::max(std::floor((box.min.x - 1.0f) * sx) - 1.0f, 0.0f);
    const float y0 = std::max(std::floor((box.min.y - 1.0f) * sy) - 1.0f, 0.0f);
    const float x1 = std::min(std::ceil((box.Max().x + 1.0f) * sx) + 1.0f, static_cast<float>(windowWidth));
    const float y1 = std::min(std::ceil((box.Max().y + 1.0f) * sy) + 1.0f, static_cast<float>(windowHeight));
    // A box wholly outside the window would come out with a negative size, which glScissor
    // rejects; it becomes empty instead.
    return {{x0, y0}, {std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)}};
}

bool SceneTarget::PresentKept(const int windowWidth, const int windowHeight, const Rgba& dim,
                              const std::optional<Rect>& hole, const std::vector<Rect>& changed) {
    // A dim or a hole that changed since the last frame (a page coming or going) is presented straight;
    // once they stay, the next frame presents all of it into the copy, the frames after only what changed.
    const bool steady = keptHole_ == hole && keptDim_[0] == dim.r && keptDim_[1] == dim.g && keptDim_[2] == dim.b &&
                        keptDim_[3] == dim.a;
    // Recorded even when this frame is refused, so that the same dim and hole count as steady next
    // time.
    keptHole_ = hole;
    keptDim_[0] = dim.r, keptDim_[1] = dim.g, keptDim_[2] = dim.b, keptDim_[3] = dim.a;
    // MakeKept comes last so that nothing is allocated while the dim or hole still changes from
    // frame to frame.
    if (!steady || !resolved_.framebuffer || !MakeKept(windowWidth, windowHeight)) {
        keptValid_ = false;
        return false;
    }
    Resolve();
    glBindFramebuffer(GL_FRAMEBUFFER, kept_.framebuffer);
    if (!keptValid_) {
        Draw(windowWidth, windowHeight, dim);  // the hole too: the window copy takes every pixel
    } else if (!changed.empty()) {
        glEnable(GL_SCISSOR_TEST);
        for (const Rect& box : changed) {
            const Rect r = InWindow(box, windowWidth, windowHeight);
            glScissor(static_cast<int>(r.min.x), static_cast<int>(r.min.y), static_cast<int>(r.size.x), static_cast<int>(r.size.y));
            Draw(windowWidth, windowHeight, dim);
        }
        glDisable(GL_SCISSOR_TEST);
    }
    keptValid_ = true;
    // The back buffer is not guaranteed to hold the last frame after a swap, so the whole copy is
    // made even when nothing changed.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, kept_.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, windowWidth, windowHeight, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

}  // namespace platform
