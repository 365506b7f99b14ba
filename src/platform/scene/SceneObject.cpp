/*
 * Holds an object's state and tells the engine when it changes. A change of the active flag or the
 * parent raises a counter shared by all objects, which makes ActiveInHierarchy work out its cached
 * answer again, and then has the engine reconcile the tree unless the object is under
 * construction.
 */
#include "platform/scene/SceneObject.h"

namespace platform {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), transform_(*this) {}

// Done before the members go, so that code run by the components' destructors already reads
// handles to this object as destroyed.
SceneObject::~SceneObject() { ExpireHandles(); }

void SceneObject::SetTag(std::string tag) {
    if (tag == tag_) return;
    std::string before = std::move(tag_);
    tag_ = std::move(tag);
    engine_.NoteRetagged(*this, before);
}

void SceneObject::SetLayer(const int layer) {
    layer_ = layer;
    NoteMoved();  // physics filters follow the layer
}

bool SceneObject::ActiveUpTheTree() const {
    for (const Transform* t = &transform_; t; t = t->Parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void SceneObject::SetActive(const bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Raised before ReconcileTree, or ActiveInHierarchy could still answer there from the old
    // flag.
    ++hierarchyChanges_;
    NoteMoved();  // colliders follow the active flag
    if (!underConstruction_) engine_.ReconcileTree(*this);
}

bool SceneObject::SurvivesLoads() const {
    const Transform* root = &transform_;
    while (root->Parent()) root = root->Parent();
    return root->gameObject().surviveLoads_;
}

void SceneObject::MarkSurviveLoads() {
    // SurvivesLoads reads the root's flag alone, so a mark on a child would have no effect.
    transform_.SetParent(nullptr);
    surviveLoads_ = true;
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component, const std::uint32_t hooks,
                                     std::string typeName) {
    Component& ref = *component;
    ref.owner_ = this;
    ref.hooks_ = hooks;
    ref.typeName_ = std::move(typeName);
    components_.push_back(std::move(component));
    engine_.RegisterComponent(ref);
    if (!underConstruction_) engine_.Reconcile(ref);
    return ref;
}

void SceneObject::NoteMoved() {
    // However often the object moves, it is reported once while inMovedList_ stays set.
    if (moveListener_ && !inMovedList_) {
        inMovedList_ = true;
        engine_.NoteMoved(*this);
    }
}

void SceneObject::NoteParentChanged() {
    ++hierarchyChanges_;
    if (!underConstruction_) engine_.ReconcileTree(*this);
}

}  // namespace platform
