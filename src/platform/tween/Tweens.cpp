/*
 * Turns each request into a channel, which reads a start value and writes interpolated ones, and
 * hands it to the TweenRunner of the target's engine. Floats and vectors go through StartValue as
 * a getter and a setter; rotations have their own channel because angles wrap. The target is not
 * touched during the call itself: the runner later calls Capture once and then Apply. The lambdas
 * hold raw pointers, which relies on the runner checking that the key is alive before it uses a
 * channel.
 */
#include "platform/tween/Tweens.h"

#include <cmath>
#include <memory>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/tween/TweenChannel.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

// A value read and written through two functions; V is float or Vec3.
template <class V>
class ValueChannel final : public TweenChannel {
public:
    ValueChannel(std::function<V()> getter, std::function<void(const V&)> setter, const V& end)
        : get_(std::move(getter)), set_(std::move(setter)), end_(end) {}

    // Must run before Apply, which needs both values. The end stays absolute, so a target moved
    // during the delay still arrives at it.
    void Capture() override {
        start_ = get_();
        change_ = end_ - start_;
    }
    // The exact tests for 1 and 0 keep rounding out of the end values. Progress may also lie
    // outside 0..1: from 2 to 5, an incremental tween at s = 2.5 writes 2 + 3 × 2.5 = 9.5.
    void Apply(const float s) override { set_(s == 1.0f ? end_ : (s == 0.0f ? start_ : start_ + change_ * s)); }

private:
    std::function<V()> get_;
    std::function<void(const V&)> set_;
    V end_;
    V start_{};
    V change_{};
};

// Degrees wrapped to (-180, 180]: the short way round.
float ShortestTurn(const float degrees) {
    // fmod keeps the sign and leaves a value strictly between -360 and 360, so one correction is
    // enough: 270 becomes -90, -270 becomes 90, and -180 becomes 180.
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

// A rotation tweened through its Euler angles, world or local.
class RotationChannel final : public TweenChannel {
public:
    RotationChannel(Transform& target, const Vec3& endEuler, const RotateMode mode, const bool local)
        : target_(target), end_(endEuler), mode_(mode), local_(local) {}

    void Capture() override {
        start_ = local_ ? target_.LocalEulerAngles() : target_.EulerAngles();
        const Vec3 raw = end_ - start_;
        // From 350 to 10 the raw change is -340; Shortest makes it 20, while Beyond360 keeps it
        // and turns back almost a full circle.
        change_ = mode_ == RotateMode::Shortest ? Vec3{ShortestTurn(raw.x), ShortestTurn(raw.y), ShortestTurn(raw.z)}
                                                : raw;
    }
    void Apply(const float s) override {
        // With Shortest, start_ + change_ can differ from end_ by whole turns (350 + 20 is 370,
        // not 10), so progress 1 writes the requested angles themselves.
        const Vec3 euler = s == 1.0f ? end_ : start_ + change_ * s;
        if (local_)
            target_.SetLocalEulerAngles(euler);
        else
            target_.SetEulerAngles(euler);
    }

private:
    Transform& target_;
    Vec3 end_;
    RotateMode mode_;
    bool local_;
    Vec3 start_;
    Vec3 change_;
};

TweenRunner& RunnerOf(const SceneObject& object) { return object.engine().Get<TweenRunner>(); }

// The owner only selects the engine. The key is what KillTweens matches and whose destruction
// stops the tween, so the two may differ.
template <class V>
TweenHandle StartValue(const SceneObject& owner, const Tracked& key, std::function<V()> getter,
                       std::function<void(const V&)> setter, const V& end, const float duration) {
    return RunnerOf(owner).Start(key, std::make_unique<ValueChannel<V>>(std::move(getter), std::move(setter), end),
                                 duration);
}

// Keys the tween by the scene object, not the transform, so KillTweens finds it through either.
template <class V>
TweenHandle StartOnTransform(Transform& t, std::function<V()> getter, std::function<void(const V&)> setter,
                             const V& end, const float duration) {
    return StartValue<V>(t.gameObject(), t.gameObject(), std::move(getter), std::move(setter), end, duration);
}

}  // namespace

TweenHandle TweenPosition(Transform& target, const Vec3& end, const float duration) {
    Transform* t = &target;
    return StartOnTransform<Vec3>(
        target, [t] { return t->Position(); }, [t](const Vec3& v) { t->SetPosition(v); }, end, duration);
}

TweenHandle TweenLocalPosition(Transform& target, const Vec3& end, const float duration) {
    Transform* t = &target;
    return StartOnTransform<Vec3>(
        target, [t] { return t->LocalPosition(); }, [t](const Vec3& v) { t->SetLocalPosition(v); }, end, duration);
}

TweenHandle TweenPositionY(Transform& target, const float endY, const float duration) {
    Transform* t = &target;
    return StartOnTransform<float>(
        target, [t] { return t->Position().y; },
        [t](const float& y) {
            // Read again at every write, so changes that other code makes to X and Z meanwhile are
            // kept.
            const Vec3 p = t->Position();
            t->SetPosition({p.x, y, p.z});
        },
        endY, duration);
}

TweenHandle TweenRotation(Transform& target, const Vec3& endEuler, const float duration, const RotateMode mode) {
    return RunnerOf(target.gameObject())
        .Start(target.gameObject(), std::make_unique<RotationChannel>(target, endEuler, mode, false), duration);
}

TweenHandle TweenLocalRotation(Transform& target, const Vec3& endEuler, const float duration,
                               const RotateMode mode) {
    return RunnerOf(target.gameObject())
        .Start(target.gameObject(), std::make_unique<RotationChannel>(target, endEuler, mode, true), duration);
}

TweenHandle TweenLocalScale(Transform& target, const Vec3& end, const float duration) {
    Transform* t = &target;
    return StartOnTransform<Vec3>(
        target, [t] { return t->LocalScale(); }, [t](const Vec3& v) { t->SetLocalScale(v); }, end, duration);
}

TweenHandle TweenLocalScaleZ(Transform& target, const float endZ, const float duration) {
    Transform* t = &target;
    return StartOnTransform<float>(
        target, [t] { return t->LocalScale().z; },
        [t](const float& z) {
            const Vec3 s = t->LocalScale();
            t->SetLocalScale({s.x, s.y, z});
        },
        endZ, duration);
}

TweenHandle TweenCanvasPosition(RectTransform& target, const Vec2& end, const float duration) {
    // Tweened as a Vec3 (z unused) so that it shares the value channel of the transform tweens.
    RectTransform* rect = &target;
    return StartValue<Vec3>(
        target.gameObject(), target.gameObject(),
        [rect] {
            const Vec2 p = rect->CanvasPosition();
            return Vec3{p.x, p.y, 0.0f};
        },
        [rect](const Vec3& v) { rect->SetCanvasPosition({v.x, v.y}); }, Vec3{end.x, end.y, 0.0f}, duration);
}

TweenHandle TweenAlpha(Image& target, const float endAlpha, const float duration) {
    Image* image = &target;
    // Keyed by the image itself, so KillTweens on its scene object leaves this tween running.
    return StartValue<float>(
        target.gameObject(), target, [image] { return image->color.a; },
        [image](const float& a) { image->color.a = a; }, endAlpha, duration);
}

TweenHandle TweenFloat(Component& target, std::function<float()> getter, std::function<void(float)> setter,
                       const float end, const float duration) {
    // The getter runs once, at capture, and the setter at every write; an empty one throws
    // std::bad_function_call then, not here.
    return StartValue<float>(
        target.gameObject(), target, std::move(getter),
        [set = std::move(setter)](const float& v) { set(v); }, end, duration);
}

int KillTweens(const Transform& target, const bool complete) { return KillTweens(target.gameObject(), complete); }

int KillTweens(const SceneObject& target, const bool complete) { return RunnerOf(target).Kill(target, complete); }

// The scene object only leads to the engine; tweens keyed by that object are not matched.
int KillTweens(const Component& target, const bool complete) {
    return RunnerOf(target.gameObject()).Kill(target, complete);
}

}  // namespace platform
