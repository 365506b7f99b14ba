/*
 * Keeps a tree of transforms whose local values are the source and whose world values are a cache
 * filled on demand. The local setters store a value and call Invalidate, which marks the whole
 * subtree dirty; world reads go through WorldPose, which first brings the chain of parents up to
 * date. World setters convert into the parent's space and then use the local setters. Parent and
 * child hold raw pointers to each other, and SetParent changes both ends together.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/scene/SceneObject.h"

namespace platform {

namespace {
// An axis with zero scale yields 0 instead of infinity or NaN, so a point under a flattened parent
// still gets a finite local position.
Vec3 DivideSafe(const Vec3& v, const Vec3& s) {
    auto div = [](const float a, const float b) { return b == 0.0f ? 0.0f : a / b; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

// Whether the product and the division of InverseTransformPoint leave d as it is: the identity's product
// only adds zeros to non-zero finite components, and dividing those by one is exact. A zero or non-finite
// component takes the whole product, for the sign it gives a zero.
bool LeavesAsIs(const Transform::World& pose, const Vec3& d) {
    const auto plain = [](const float c) { return c != 0.0f && std::abs(c) <= std::numeric_limits<float>::max(); };
    const Quat& q = pose.rotation;
    return q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w == 1.0f && pose.scale == Vec3::One() && plain(d.x) &&
           plain(d.y) && plain(d.z);
}
}  // namespace

void Transform::UpdateWorld() const {
    // A clean node returns without looking at its parents, which holds only because Invalidate
    // reaches every descendant of a changed node.
    if (!worldDirty_) return;
    if (parent_) {
        const World& parent = parent_->WorldPose();
        // Scale, then rotate, then move: under an unrotated parent at (10, 0, 0) with scale 2,
        // local (1, 0, 0) lands at (12, 0, 0).
        world_.position = parent.position + parent.rotation * localPosition_.Scaled(parent.scale);
        world_.rotation = parent.rotation * localRotation_;
        world_.scale = parent.scale.Scaled(localScale_);
    } else {
        world_ = {localPosition_, localRotation_, localScale_};
    }
    worldDirty_ = false;
}

void Transform::Invalidate() {
    worldDirty_ = true;
    owner_.NoteMoved();
    // Goes on below children that are already dirty, so their owners hear of each move too.
    for (Transform* child : children_) child->Invalidate();
}

Vec3 Transform::Position() const { return WorldPose().position; }

Quat Transform::Rotation() const { return WorldPose().rotation; }

Vec3 Transform::LossyScale() const { return WorldPose().scale; }

// The reference points at the cache, so a later change and read alter what the caller still holds.
const Transform::World& Transform::WorldPose() const {
    UpdateWorld();
    return world_;
}

void Transform::SetPosition(const Vec3& world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const Quat& world) {
    SetLocalRotation(parent_ ? parent_->Rotation().Inverse() * world : world);
}

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    Invalidate();
}

void Transform::SetLocalRotation(const Quat& q) {
    localRotation_ = q;
    Invalidate();
}

void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    Invalidate();
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Position() + Rotation() * local.Scaled(LossyScale());
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    const World& pose = WorldPose();
    const Vec3 d = world - pose.position;
    return LeavesAsIs(pose, d) ? d : DivideSafe(pose.rotation.Inverse() * d, pose.scale);
}

void Transform::SetParent(Transform* parent, const bool keepWorld) {
    // A parent inside this subtree, or this node itself, would close a loop and make UpdateWorld
    // and Invalidate recurse without end.
    if (parent == parent_ || (parent && parent->IsChildOf(*this))) return;
    // Read before the links change, while the pose still follows the old parent.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = LossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        const Vec3 parentScale = parent_ ? parent_->LossyScale() : Vec3::One();
        // Written straight to the fields so that one Invalidate at the end covers all three. World
        // scale 4 under a parent of scale 2 becomes local 2.
        localScale_ = DivideSafe(scale, parentScale);
        localRotation_ = parent_ ? parent_->Rotation().Inverse() * rotation : rotation;
        localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
    }
    Invalidate();
    owner_.NoteParentChanged();
}

Transform* Transform::Find(const std::string& path) const {
    const std::size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->owner_.Name() != head) continue;
        if (slash == std::string::npos) return child;
        // A dead end goes on to the next sibling of the same name: "a/b" is found under a second
        // "a" when the first has no "b".
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

int Transform::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    siblings.push_back(this);
}

}  // namespace platform
