#pragma once

#include <functional>

#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/tween/TweenHandle.h"

namespace platform {

class Component;
class Image;
class RectTransform;
class SceneObject;
class Transform;

// The tween library's entry points. Each starts a tween on the engine's TweenRunner and returns its
// handle; the start value is read when the tween's delay is over, the value is written every frame in
// scaled time, and the end value exactly is written by the last pass. A tween is keyed by its target
// (the scene object of a transform, or the component) for KillTweens, and stops silently, without its
// completion, once that target is destroyed. A duration of 0 or less completes at the first advance.

TweenHandle TweenPosition(Transform& target, const Vec3& end, float duration);       // world position
TweenHandle TweenLocalPosition(Transform& target, const Vec3& end, float duration);  // local position
TweenHandle TweenPositionY(Transform& target, float endY, float duration);           // world Y; X and Z kept
TweenHandle TweenRotation(Transform& target, const Vec3& endEuler, float duration,
                          RotateMode mode = RotateMode::Shortest);                   // world, Euler degrees
TweenHandle TweenLocalRotation(Transform& target, const Vec3& endEuler, float duration,
                               RotateMode mode = RotateMode::Shortest);              // local, Euler degrees
TweenHandle TweenLocalScale(Transform& target, const Vec3& end, float duration);
TweenHandle TweenLocalScaleZ(Transform& target, float endZ, float duration);  // X and Y kept
// A UI element's pivot to a point of its canvas (canvas units), through its anchoredPosition; keyed by its
// object like the transform tweens.
TweenHandle TweenCanvasPosition(RectTransform& target, const Vec2& end, float duration);
TweenHandle TweenAlpha(Image& target, float endAlpha, float duration);         // the image colour's alpha
// A float read and written through getter and setter (a trail's point lifetime); keyed by `target`,
// whose destruction stops it: the getter and setter must not outlive it.
TweenHandle TweenFloat(Component& target, std::function<float()> getter, std::function<void(float)> setter,
                       float end, float duration);

// Kill a target's running tweens; with `complete` each first jumps to its end value and calls its
// completion. Returns how many were running.
int KillTweens(const Transform& target, bool complete = false);    // tweens of that object's transform
int KillTweens(const SceneObject& target, bool complete = false);  // the same
int KillTweens(const Component& target, bool complete = false);    // tweens keyed by that component

}  // namespace platform
