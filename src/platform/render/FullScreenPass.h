#pragma once

#include <cstdint>

#include "platform/math/Rgba.h"
#include "platform/render/CameraView.h"

namespace platform {

// The two passes that cover the screen behind the scene. The sky fades from a lighter top to the
// camera's background colour and writes no depth. The water is an endless plane at a height, traced
// per pixel: tinted deeper with distance, with slow moving glints, and with its true depth, so that
// what stands in it or sinks into it is cut at the surface.
class FullScreenPass {
public:
    FullScreenPass();
    ~FullScreenPass();
    FullScreenPass(const FullScreenPass&) = delete;
    FullScreenPass& operator=(const FullScreenPass&) = delete;

    void DrawSky(const Rgba& background) const;
    void DrawWater(const Rgba& colour, float height, const CameraView& view, float time) const;

private:
    std::uint32_t sky_ = 0;
    std::uint32_t water_ = 0;
    std::uint32_t vao_ = 0;
    int skyColour_ = -1;
    int waterColour_ = -1;
    int waterHeight_ = -1;
    int waterViewProjection_ = -1;
    int waterEye_ = -1;
    int waterBasis_ = -1;
    int waterLens_ = -1;
    int waterTime_ = -1;
};

}  // namespace platform
