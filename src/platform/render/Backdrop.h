#pragma once

#include <cstdint>

#include "platform/math/Rgba.h"
#include "platform/render/CameraView.h"

namespace platform {

// What lies behind and around the scene, drawn after its solid things so that only the pixels they left
// free are shaded (the depth test drops the rest before the shader runs). The water is a plane at a
// height out to the far clip, tinted deeper with distance, with slow moving glints; it is solid and has
// its depth, so that what stands in it or sinks into it is cut at the surface. The sky fills what is left,
// fading from a lighter top to the camera's background colour, at the far plane.
class Backdrop {
public:
    Backdrop();
    ~Backdrop();
    Backdrop(const Backdrop&) = delete;
    Backdrop& operator=(const Backdrop&) = delete;

    void DrawWater(const Rgba& colour, float height, const CameraView& view, float reach, float time) const;
    void DrawSky(const Rgba& background) const;

private:
    std::uint32_t sky_ = 0;
    std::uint32_t water_ = 0;
    std::uint32_t vao_ = 0;
    int skyColour_ = -1;
    int waterColour_ = -1;
    int waterHeight_ = -1;
    int waterViewProjection_ = -1;
    int waterEye_ = -1;
    int waterReach_ = -1;
    int waterTime_ = -1;
};

}  // namespace platform
