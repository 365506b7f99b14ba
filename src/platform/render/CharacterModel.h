#pragma once

#include "platform/math/Mat4.h"
#include "platform/math/Rgba.h"
#include "platform/render/CharacterPose.h"
#include "platform/render/ShapeBatch.h"

namespace platform {

// A character built from rounded shapes: a bean of a body, a head a shade lighter, two feet and two
// hands a shade darker, in world units about its feet (about 1.0 tall, facing +Z). The eyes belong to
// the face object, a child of the character, so a template places them.
class CharacterModel {
public:
    // `posed` is the character object's world matrix times the pose's.
    static void AddBody(const Mat4& posed, const Rgba& colour, const CharacterPose& pose, ShapeBatch::Lists& out);
    // Two eyes with pupils filling the face object's box (x across, y up, z out of the face).
    static void AddEyes(const Mat4& face, const Rgba& colour, ShapeBatch::Lists& out);
};

Rgba Shade(const Rgba& colour, float factor);  // each channel times factor, clamped to 1; alpha kept

}  // namespace platform
