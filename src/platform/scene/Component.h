#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/TypeFacts.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Contact.h"
#include "platform/scene/Ref.h"

namespace platform {

class Engine;
class SceneObject;
class Transform;
class Time;

// A behaviour attached to a scene object and called by the engine (the component and update-method
// patterns). Override only the hooks a component needs: the engine detects at AddComponent which hooks a
// type overrides and calls only those, so a board of thousands of passive blocks costs no per-frame calls.
class Component : public Tracked {
public:
    Component() = default;
    ~Component() override = default;

    // Lifecycle hooks, called by the engine at the moments of the frame (see Engine.h).
    virtual void Awake() {}                      // once, when first active in hierarchy
    virtual void OnEnable() {}                   // each time it becomes active and enabled
    virtual void Start() {}                      // once, at the start moment after the first enable
    virtual void FixedUpdate() {}                // every physics step, before the physics world steps
    virtual void Update() {}                     // every frame
    virtual void LateUpdate() {}                 // every frame, after all updates and routines
    virtual void OnDisable() {}                  // when it stops being active and enabled, or before destroy
    virtual void OnDestroy() {}                  // once, when destroyed, if it was awake
    virtual void OnTriggerEnter(const Contact&) {}    // a new overlap with a trigger (either side)
    virtual void OnCollisionEnter(const Contact&) {}  // a new touching pair of solid colliders
    // Whether those two can act on a contact with an object of this tag: yes unless the type says which
    // tags it acts on. The physics world works out no contacts between colliders that no listener on
    // either side acts on and that move nothing: a character running over a board of blocks.
    virtual bool HearsContactWith(const std::string& /*otherTag*/) const { return true; }
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationQuit() {}

    SceneObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;
    const Time& time() const;  // the engine's clock

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;  // enabled and its object active in hierarchy
    bool HasStarted() const { return started_; }
    bool IsDestroyed() const { return destroyed_; }  // its OnDestroy has run; freed at the end of the frame

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInParent() const;
    template <class T> T* GetComponentInChildren() const;
    template <class T> std::vector<T*> FindObjectsOfType() const;  // active ones in the whole scene
    // Whether it is a T: dynamic_cast<const T*> would succeed. Known once per dynamic type (TypeFacts),
    // so that lookups by type cost no cast.
    template <class T> bool Is() const;

    // Routines: the first step runs inside the call. Named routines are registered factories.
    RoutineHandle StartRoutine(Routine routine, std::string_view name = {});
    RoutineHandle StartRoutine(std::string_view name);  // by a name given to RegisterRoutine
    void RegisterRoutine(std::string name, std::function<Routine()> factory);
    void StopRoutine(const RoutineHandle& handle);       // no further step; frees the frame
    void StopRoutine(std::string_view name);             // every routine started by that name
    void StopAllRoutines();

    // Delayed calls: run once after this many seconds of scaled time, unless cancelled or destroyed.
    void Invoke(std::function<void()> call, float seconds, std::string name = {});
    void CancelInvoke(std::string_view name = {});  // an empty name cancels every pending call
    bool IsInvoking(std::string_view name = {}) const;

    // Hooks overridden by the concrete type (bit per hook), set when the component is added.
    enum Hook : std::uint32_t {
        kAwake = 1u << 0, kOnEnable = 1u << 1, kStart = 1u << 2, kFixedUpdate = 1u << 3,
        kUpdate = 1u << 4, kLateUpdate = 1u << 5, kOnDisable = 1u << 6, kOnDestroy = 1u << 7,
        kOnTriggerEnter = 1u << 8, kOnCollisionEnter = 1u << 9, kOnApplicationFocus = 1u << 10,
        kOnApplicationQuit = 1u << 11, kAllHooks = (1u << 12) - 1
    };
    template <class T> static constexpr std::uint32_t HooksOf();
    std::uint32_t Hooks() const { return hooks_; }
    std::uint64_t CreationIndex() const { return creationIndex_; }
    const std::string& TypeName() const { return typeName_; }  // registry name, when known

private:
    friend class SceneObject;
    friend class Engine;

    SceneObject* owner_ = nullptr;
    std::uint32_t hooks_ = kAllHooks;
    std::uint64_t creationIndex_ = 0;
    std::string typeName_;
    mutable TypeFacts* facts_ = nullptr;  // of its dynamic type, found at the first Is
    bool enabled_ = true;
    bool awake_ = false;
    bool awakening_ = false;   // inside its Awake: the enable waits until Awake returns
    bool started_ = false;
    bool enableSent_ = false;  // OnEnable delivered and not yet matched by OnDisable
    bool destroyed_ = false;
    bool destroyRequested_ = false;
    std::vector<std::pair<std::string, std::function<Routine()>>> routineFactories_;
};

template <class Signature>
using ComponentMember = Signature Component::*;

// Hook detection: a type that does not override a hook resolves &T::Hook to Component's member. A hook
// the type hides (private or protected) cannot be named here and counts as overridden, so it is called.
#define BOARDCUT_HOOK_OVERRIDDEN(T, name, signature)                                          \
    []() constexpr {                                                                          \
        if constexpr (requires { &T::name; })                                                 \
            return !std::is_same_v<decltype(&T::name), ComponentMember<signature>>;               \
        else                                                                                  \
            return true;                                                                      \
    }()

template <class T>
constexpr std::uint32_t Component::HooksOf() {
    static_assert(std::is_base_of_v<Component, T>);
    std::uint32_t h = 0;
    if (BOARDCUT_HOOK_OVERRIDDEN(T, Awake, void())) h |= kAwake;
    if (BOARDCUT_HOOK_OVERRIDDEN(T, OnEnable, void())) h |= kOnEnable;
    if (BOARDCUT_HOOK_OVERRIDDEN(T, Start, void())) h |= kStart;
    if (BOARDCUT_HOOK_OVERRIDDEN(T, FixedUpdate, void())) h |= kFixedUpdate;
    if (BOARDCUT_HOOK_OVERRIDDEN(T, Update, void())) h |= kUpdate;
    if (BOARDCUT_HOOK_OVERRIDDEN(T, LateUpdate, void())) h |= kLateUpdate;
    if (BOARDCUT_HOOK_OVERRIDDEN(T, OnDisable, void())) h |= kOnDisable;
    if (BOARDCUT_HOOK_OVERRIDDEN(T, OnDestroy, void())) h |= kOnDestroy;
    if (BOARDCUT_HOOK_OVERRIDDEN(T, OnTriggerEnter, void(const Contact&))) h |= kOnTriggerEnter;
    if (BOARDCUT_HOOK_OVERRIDDEN(T, OnCollisionEnter, void(const Contact&))) h |= kOnCollisionEnter;
    if (BOARDCUT_HOOK_OVERRIDDEN(T, OnApplicationFocus, void(bool))) h |= kOnApplicationFocus;
    if (BOARDCUT_HOOK_OVERRIDDEN(T, OnApplicationQuit, void())) h |= kOnApplicationQuit;
    return h;
}

#undef BOARDCUT_HOOK_OVERRIDDEN

}  // namespace platform

#include "platform/scene/SceneObject.h"

namespace platform {

template <class T> bool Component::Is() const {
    if (!facts_) facts_ = &TypeFacts::Of(typeid(*this));
    return facts_->Is<T>(*this);
}

// dynamic_cast<T*>(component), answered by Component::Is.
template <class T> T* ComponentCast(Component* component) {
    if (!component || !component->Is<T>()) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>)
        return static_cast<T*>(component);
    else
        return dynamic_cast<T*>(component);  // an interface beside Component (a UI handler): it is one
}

template <class T> T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInParent() const { return owner_->GetComponentInParent<T>(); }
template <class T> T* Component::GetComponentInChildren() const { return owner_->GetComponentInChildren<T>(); }
template <class T> std::vector<T*> Component::FindObjectsOfType() const {
    return owner_->FindObjectsOfType<T>();
}

}  // namespace platform
