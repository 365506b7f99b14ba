#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace platform {

class SceneObject;

// Position, rotation and scale of a scene object relative to its parent. World values are cached and
// recomputed on demand after a change anywhere above. Scale is applied per axis without shear.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& gameObject() const { return owner_; }

    Vec3 Position() const;                          // world position
    void SetPosition(const Vec3& world);            // keeps the parent
    Quat Rotation() const;                          // world rotation
    void SetRotation(const Quat& world);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }  // world, degrees
    void SetEulerAngles(const Vec3& degrees) { SetRotation(Quat::Euler(degrees)); }
    Vec3 LossyScale() const;                        // world scale, per axis
    struct World {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    const World& WorldPose() const;  // the three above, brought up to date once

    const Vec3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& p);
    const Quat& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& q);
    Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(Quat::Euler(degrees)); }
    const Vec3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s);

    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }  // world +Z of this object
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    Vec3 TransformPoint(const Vec3& local) const;         // local point to world
    Vec3 InverseTransformPoint(const Vec3& world) const;  // world point to local

    Transform* Parent() const { return parent_; }
    void SetParent(Transform* parent, bool keepWorld = true);  // null makes it a root
    const std::vector<Transform*>& Children() const { return children_; }
    std::size_t ChildCount() const { return children_.size(); }
    Transform* GetChild(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    Transform* Find(const std::string& path) const;    // child path "a/b/c", null if absent
    bool IsChildOf(const Transform& other) const;      // true for itself too
    int SiblingIndex() const;
    void SetAsLastSibling();  // moves it after its siblings (drawn over them in the UI); a root stays as it is

private:
    void UpdateWorld() const;
    void Invalidate();  // this and every descendant; tells the owner it moved

    SceneObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::One();

    mutable bool worldDirty_ = true;
    mutable World world_{{}, {}, Vec3::One()};
};

}  // namespace platform
