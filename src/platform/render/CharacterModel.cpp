/*
 * Builds a character's body and eyes by appending coloured shapes to the per-shape instance lists.
 * Each piece goes through Part, which places it in the frame of the matrix it is given, so the
 * pose's matrix carries the whole body while stride, lift and arms shift the feet and hands within
 * it.
 */
#include "platform/render/CharacterModel.h"

#include <algorithm>

namespace platform {

namespace {

void Part(ShapeBatch::Lists& out, const Shape shape, const Mat4& base, const Vec3& at, const Vec3& size,
          const Rgba& colour, const Quat& turn = Quat::Identity()) {
    out[static_cast<std::size_t>(shape)].push_back({base * Mat4::TRS(at, turn, size), colour});
}

}  // namespace

Rgba Shade(const Rgba& c, const float f) {
    return {std::min(c.r * f, 1.0f), std::min(c.g * f, 1.0f), std::min(c.b * f, 1.0f), c.a};
}

void CharacterModel::AddBody(const Mat4& posed, const Rgba& colour, const CharacterPose& pose, ShapeBatch::Lists& out) {
    Part(out, Shape::Sphere, posed, {0, 0.36f, 0}, {0.52f, 0.58f, 0.48f}, colour);
    Part(out, Shape::Sphere, posed, {0, 0.80f, 0.01f}, {0.44f, 0.42f, 0.42f}, Shade(colour, 1.14f));
    const Rgba dark = Shade(colour, 0.7f);
    for (const float side : {-1.0f, 1.0f}) {
        // The sign of side makes the feet mirror each other: at stride 1 one moves 0.11 ahead and
        // rises 0.05, the other moves 0.11 back and stays down.
        const float ahead = 0.11f * pose.stride * side;
        const float footLift = std::max(0.0f, 0.05f * pose.stride * side);
        // The posed matrix already holds the full lift; taking half of it back here lets the feet
        // hang behind a hopping body.
        Part(out, Shape::RoundedBox, posed, {0.12f * side, 0.05f + footLift - pose.lift * 0.5f, ahead + 0.03f},
             {0.15f, 0.1f, 0.22f}, dark);
        const float handY = 0.34f + 0.42f * pose.arms;
        const float handX = 0.29f + 0.06f * pose.arms;
        // The negated offset swings each hand against the foot on its own side, at 0.6 of its
        // reach.
        Part(out, Shape::Sphere, posed, {handX * side, handY, -ahead * 0.6f}, {0.13f, 0.16f, 0.13f}, Shade(colour, 0.85f));
    }
}

void CharacterModel::AddEyes(const Mat4& face, const Rgba& colour, ShapeBatch::Lists& out) {
    const Rgba pupil{0.08f, 0.08f, 0.12f, 1.0f};
    for (const float side : {-1.0f, 1.0f}) {
        Part(out, Shape::Sphere, face, {0.3f * side, 0, 0}, {0.38f, 1.0f, 0.7f}, colour);
        // Set forward, or the larger eye sphere would swallow the pupil.
        Part(out, Shape::Sphere, face, {0.3f * side, 0.05f, 0.32f}, {0.22f, 0.6f, 0.4f}, pupil);
    }
}

}  // namespace platform
