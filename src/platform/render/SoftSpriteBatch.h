#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Mat4.h"
#include "platform/math/Rgba.h"
#include "platform/math/Vec3.h"

namespace platform {

// Flat quads that fade out towards their rim, blended over the scene in one instanced call: contact
// shadows, foam, trail strips and particles. A quad spans centre ± axisU ± axisV; a disc fades with the
// distance from the centre, a strip only across axisU (its ends are hidden under the next strip).
class SoftSpriteBatch {
public:
    enum class Fade : int { Disc = 0, Strip = 1 };
    struct Instance {
        Vec3 centre;
        Vec3 axisU;
        Vec3 axisV;
        Rgba colour;
        float solid = 0.0f;  // fraction of the radius drawn at full colour before the fade starts
        float fade = 0.0f;   // a Fade, as the shader reads it
    };
    static Instance Make(const Vec3& centre, const Vec3& axisU, const Vec3& axisV, const Rgba& colour, float solid,
                         Fade fade) {
        return {centre, axisU, axisV, colour, solid, static_cast<float>(fade)};
    }

    SoftSpriteBatch();
    ~SoftSpriteBatch();
    SoftSpriteBatch(const SoftSpriteBatch&) = delete;
    SoftSpriteBatch& operator=(const SoftSpriteBatch&) = delete;

    bool Ready() const { return program_ != 0; }
    void Draw(const std::vector<Instance>& instances, const Mat4& viewProjection) const;  // blends, no depth write

private:
    std::uint32_t program_ = 0;
    std::uint32_t vao_ = 0;
    std::uint32_t cornerBuffer_ = 0;
    std::uint32_t instanceBuffer_ = 0;
    int viewProjectionLocation_ = -1;
};

}  // namespace platform
