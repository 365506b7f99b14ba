#pragma once

#include <optional>
#include <vector>

#include "characters/BoardFraming.h"
#include "platform/math/Vec3.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class SceneObject;
}

// Keeps the camera at its start offset from a target (the player's character), catching up after every
// frame by at most `smothnes` world units: a fixed step per frame, not scaled by the frame time, so a
// slow frame does not make it jump. Zoom() narrows the main camera's field of view down to 41 degrees.
// With frameBoard the goal is not the start offset but the board's framing (BoardFraming): the level's
// free blocks and the target, on the screen's aspect, decided again whenever the board or the aspect
// changes; the camera keeps its rotation and steps toward that goal the same way. A new framing is
// blended in from the one before, moving the goal at half to three quarters of the step a frame, so that
// the camera keeps up with it and the target stays inside the margins on the way. The first framed goal is taken at
// once, so the level is never seen from the scene's own start placement.
class CameraFollow : public platform::Component {
public:
    platform::Ref<platform::SceneObject> target;  // scene-set: the object followed
    float smothnes = 0.1f;                       // scene-set: largest step per frame, world units
    platform::Vec3 offest;                       // camera minus target position at start
    platform::Vec3 newPos;                       // this frame's goal

    // Scene-set: the board's framing (see FramingSettings), off by default.
    bool frameBoard = false;
    float skyBand = 0.18f;
    float edgeMargin = 0.1f;
    float boardShare = 0.35f;
    float followShare = 0.65f;
    float minHeight = 10.0f;
    float maxHeight = 40.0f;

    static constexpr float kMaxSmothnes = 1000.0f;
    static constexpr float kFocusFieldOfView = 41.0f;  // the zoom stops at or below this
    static constexpr float kFocusStep = 1.0f;          // degrees a step
    static constexpr float kFocusWait = 0.01f;         // game seconds between steps: one step a frame at most
    static constexpr float kMaxBand = 0.45f;           // of the screen, for the sky band and the margins
    static constexpr float kMaxHeight = 1000.0f;
    static constexpr float kBlendFrames = 45.0f;  // a new framing takes over within these where it can
    static constexpr std::size_t kMaxMix = 4;

    void Zoom();  // starts IFocus

    bool AtGoal() const;  // the camera stands where this frame's goal is
    bool Settled() const; // at its goal, and that goal no longer a blend toward a new framing
    const BoardFraming* Framing() const { return mix_.empty() ? nullptr : &mix_.back().framing; }  // the last decided

    void Start() override;
    void LateUpdate() override;

private:
    platform::Routine IFocus();
    std::optional<platform::Vec3> FramedGoal(const platform::Vec3& followed);  // nothing: keep the offset
    void Reframe(float aspect, int freeBlocks);
    platform::Vec3 MixedGoal(const platform::Vec3& followed);


    struct Mix {
        BoardFraming framing;
        float weight;
    };
    std::vector<Mix> mix_;  // the framings the goal is made of, the newest (the one decided) last
    float framedFieldOfView_ = 0.0f;  // the scene's: a later Zoom() narrows the view instead of moving it
    float planeY_ = 0.0f;             // the board's top, where the target stands at start
    float framedAspect_ = 0.0f;
    float blendRate_ = 0.0f;  // the newest framing's gain a frame, set on its first frame
    int framedBlocks_ = -1;
    bool placed_ = false;
    bool warned_ = false;
};
