#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace platform {

class Component;
class Engine;

// A node of the scene: name, tag, layer, active flag, a transform and components. Owned by the engine;
// reach it from elsewhere through Ref<SceneObject>.
class SceneObject : public Tracked {
public:
    SceneObject(Engine& engine, std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag);  // the engine indexes it (Engine::ObjectsWithTag)
    static constexpr const char* kUntagged = "Untagged";  // the default tag, not indexed
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Engine& engine() const { return engine_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const {         // itself and every ancestor active
        if (activeSeen_ != hierarchyChanges_) {
            activeCached_ = ActiveUpTheTree();
            activeSeen_ = hierarchyChanges_;
        }
        return activeCached_;
    }
    void SetActive(bool active);             // enable and disable calls follow at once

    bool SurvivesLoads() const;              // itself or its root marked to survive scene loads
    void MarkSurviveLoads();                 // moves it to the root, like a game engine does
    bool IsPendingDestroy() const { return pendingDestroy_; }
    bool IsUnderConstruction() const { return underConstruction_; }

    // Components, in the order they were added.
    template <class T, class... Args> T& AddComponent(Args&&... args);
    Component& AddComponent(std::unique_ptr<Component> component, std::uint32_t hooks, std::string typeName = {});
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInParent() const;     // itself first, then ancestors; active or not
    template <class T> T* GetComponentInChildren() const;   // itself first, then descendants depth first; active ones
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindObjectsOfType() const;  // active ones, whole scene, creation order
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    void ReserveComponents(std::size_t count) { components_.reserve(count); }  // room for that many in all

    // Called by Transform.
    void NoteMoved();
    void NoteParentChanged();
    void SetMoveListener(bool wanted) { moveListener_ = wanted; }  // report moves to the engine (physics)
    bool InMovedList() const { return inMovedList_; }

private:
    friend class Engine;

    bool ActiveUpTheTree() const;

    // Every change of an active flag or a parent, anywhere, counts here (main thread only, like the
    // engine): an object reads its ancestors' flags again only after one, not at every frame's calls.
    static inline std::uint64_t hierarchyChanges_ = 1;
    mutable std::uint64_t activeSeen_ = 0;
    mutable bool activeCached_ = false;

    Engine& engine_;
    std::string name_;
    std::string tag_ = kUntagged;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool surviveLoads_ = false;
    bool pendingDestroy_ = false;
    bool dyingNow_ = false;  // freed at the end of the engine's current destroy pass
    bool underConstruction_ = false;
    bool moveListener_ = false;
    bool inMovedList_ = false;
    std::uint64_t creationIndex_ = 0;  // set by the engine: objects are found first-created first
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace platform

#include "platform/core/Engine.h"
#include "platform/scene/Component.h"

namespace platform {

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    AddComponent(std::move(component), Component::HooksOf<T>());
    return ref;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
        if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyed_) found.push_back(t);
    return found;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->Parent())
        if (T* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren() const {
    if (!ActiveInHierarchy()) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (const Transform* child : transform_.Children())
        if (T* found = child->gameObject().GetComponentInChildren<T>()) return found;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(const bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !ActiveInHierarchy()) return found;
    for (T* c : GetComponents<T>()) found.push_back(c);
    for (const Transform* child : transform_.Children()) {
        auto more = child->gameObject().GetComponentsInChildren<T>(includeInactive);
        found.insert(found.end(), more.begin(), more.end());
    }
    return found;
}

template <class T>
std::vector<T*> SceneObject::FindObjectsOfType() const {
    return engine_.FindObjectsOfType<T>();
}

}  // namespace platform
