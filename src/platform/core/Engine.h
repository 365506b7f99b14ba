#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/ProjectSettings.h"
#include "platform/core/Service.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/Ref.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"

namespace platform {

class Component;
class Prefab;
class SceneObject;
class Transform;

struct EngineConfig {
    bool headless = true;               // no window, no GL, no sound card: Render is skipped
    std::optional<float> fixedDelta;    // a fixed unscaled frame delta; headless runs default to 1/60 s
    std::uint64_t seed = 0;             // the random source's seed
    float fixedStep = 0.02f;            // physics step length, scaled seconds
};

// The engine: owns the scene objects and runs the frame. One frame, in this order:
//   1. services' BeginFrame (input)
//   2. time: unscaled delta (capped at 1/3 s), scaled delta, frame count + 1
//   3. Start of every component enabled since the last frame and not yet started
//   4. physics: 0..n fixed steps; each runs FixedUpdate, the services' PhysicsStep (world step and
//      entry callbacks), then routines waiting for the next physics step
//   5. Update; routines waiting for a frame or for seconds; delayed calls; services' AfterDelayedCalls
//   6. LateUpdate
//   7. real-time posts whose time has come
//   8. services' Render (not headless); then pending destroys, then end-of-frame jobs (scene loads)
// Within one moment components are called in creation order.
class Engine {
public:
    // The fixed steps one frame may run: what the longest frame (Time::kMaxDelta) needs at the shortest
    // step a project file may set. More is asked only by a step set shorter in code or a large time scale.
    static constexpr int kMaxFixedStepsPerFrame = 334;
    static_assert(kMaxFixedStepsPerFrame * ProjectSettings::kMinFixedStep >= Time::kMaxDelta);

    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineConfig& Config() const { return config_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    RoutineScheduler& routines() { return routines_; }
    ProjectSettings& settings() { return settings_; }  // tags, layers, collision matrix
    const ProjectSettings& settings() const { return settings_; }

    // Services, in frame order. Find<S>() answers null when none of that type was added.
    template <class S> S& AddService(std::unique_ptr<S> service);
    template <class S> S* Find() const;
    template <class S> S& Get() const;  // a service the engine always has; aborts with a message if absent

    // Objects. Objects created inside Construct get their creation and enable calls when the outermost
    // Construct returns, in creation order; outside it they are live at once.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    void Construct(const std::function<void()>& build);
    SceneObject& Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                             Transform* parent = nullptr);
    SceneObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);  // at the template's own pose
    void Destroy(SceneObject& object);          // at the end of the frame, children too
    void Destroy(Component& component);         // at the end of the frame
    void DestroyAllExceptSurvivors();           // now: what a scene load does before building
    const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return objects_; }
    std::vector<SceneObject*> RootObjects() const;                  // live roots, creation order
    SceneObject* FindObject(const std::string& name) const;         // first live active object by name
    SceneObject* FindObjectWithTag(const std::string& tag) const;   // first live active object with tag
    // Every object with this tag (not the default one), live or pending destroy, active or not, in the
    // order they took it: what looks for a few tagged objects every frame need not walk every object.
    const std::vector<SceneObject*>& ObjectsWithTag(std::string_view tag) const;
    template <class T> std::vector<T*> FindObjectsOfType() const;   // active and enabled, creation order
    template <class T> T* FindObjectOfType() const;

    // The frame.
    void Step();                                // one frame
    void RunFrames(std::uint64_t frames);       // headless loop
    void SetFrameDelta(std::optional<float> unscaledDelta) { config_.fixedDelta = unscaledDelta; }
    void AtEndOfFrame(std::function<void()> job);   // runs after the pending destroys (scene loads)
    void PostRealtime(double milliseconds, std::function<void()> call);  // on the main thread, moment 7
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // Delayed calls (Component::Invoke).
    void Invoke(Component& owner, std::function<void()> call, float seconds, std::string name);
    void CancelInvoke(const Component& owner, std::string_view name);
    bool IsInvoking(const Component& owner, std::string_view name) const;

    // Objects whose transform changed since the last drain, among those that asked (SetMoveListener),
    // into `into` (its old contents dropped). Its storage then takes the next moves, so a caller that
    // keeps its vector allocates nothing from one drain to the next.
    void DrainMovedObjects(std::vector<Ref<SceneObject>>& into);

    // Called by SceneObject and Component.
    void RegisterComponent(Component& component);
    void ReconcileTree(SceneObject& root);     // deliver awake/enable/disable after an active change
    void Reconcile(Component& component);
    void NoteMoved(SceneObject& object);
    void NoteRetagged(SceneObject& object, const std::string& before);

private:
    [[noreturn]] static void MissingService(const char* type);

    struct DelayedCall {
        Ref<Component> owner;
        const Component* ownerKey;
        std::function<void()> call;
        double dueAt;
        std::uint64_t since;
        std::string name;
    };
    struct RealtimePost {
        double dueAt;
        std::uint64_t order;
        std::function<void()> call;
    };

    double MeasureRealTime();
    void RunStarts();
    void RunFixedSteps();
    void RunHookList(std::vector<Component*>& list, void (Component::*hook)());
    void RunDelayedCalls();
    void RunRealtimePosts();
    void FlushDestroys();
    void RetireComponents(const std::vector<Component*>& dying);  // disable, destroy, stop routines
    void DestroyNow(SceneObject& object);
    void MarkPendingDestroy(SceneObject& object);  // it and its whole tree
    void CompactHookLists();
    void AwakenConstructed();
    void Untag(const SceneObject& object, const std::string& tag);

    EngineConfig config_;
    ProjectSettings settings_;
    Time time_;
    Random random_;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<Service>> services_;
    struct Lookup {  // Find's answers, so that a service is found by type without a cast
        const std::type_info* type;
        void* service;  // the S* found, or null
    };
    mutable std::vector<Lookup> lookups_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> fixedUpdate_, update_, lateUpdate_, pendingStart_, focus_, quit_;
    std::vector<SceneObject*> constructed_;
    std::vector<Ref<SceneObject>> moved_;
    std::deque<std::vector<Ref<SceneObject>>> trees_;  // ReconcileTree's, by nesting level: they stay put
    std::size_t treeDepth_ = 0;
    std::map<std::string, std::vector<SceneObject*>, std::less<>> tagged_;  // by tag, the default one left out
    std::vector<DelayedCall> delayed_;
    std::vector<RealtimePost> posts_;
    std::vector<std::function<void()>> endOfFrame_;
    std::uint64_t nextCreationIndex_ = 1;
    std::uint64_t nextObjectIndex_ = 1;
    std::uint64_t nextPostOrder_ = 0;
    int constructDepth_ = 0;
    bool destroysPending_ = false;
    bool quitRequested_ = false;
    double accumulator_ = 0.0;
    double realClockStart_ = -1.0;
    double virtualRealTime_ = 0.0;
};

template <class S>
S& Engine::AddService(std::unique_ptr<S> service) {
    S& ref = *service;
    services_.push_back(std::move(service));
    lookups_.clear();  // an answer "none" may be wrong now
    return ref;
}

template <class S>
S* Engine::Find() const {
    const std::type_info* const type = &typeid(S);
    for (const Lookup& l : lookups_)
        if (l.type == type) return static_cast<S*>(l.service);
    S* found = nullptr;
    for (const auto& s : services_)
        if ((found = dynamic_cast<S*>(s.get()))) break;
    lookups_.push_back({type, found});
    return found;
}

template <class S>
S& Engine::Get() const {
    S* found = Find<S>();
    if (!found) MissingService(typeid(S).name());
    return *found;
}

}  // namespace platform

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace platform {

template <class T>
std::vector<T*> Engine::FindObjectsOfType() const {
    std::vector<std::pair<std::uint64_t, T*>> found;
    for (const auto& object : objects_) {
        if (object->IsPendingDestroy() || !object->ActiveInHierarchy()) continue;
        for (const auto& c : object->Components())
            if (auto* t = ComponentCast<T>(c.get()); t && c->IsActiveAndEnabled()) found.emplace_back(c->CreationIndex(), t);
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T*> out;
    out.reserve(found.size());
    for (const auto& f : found) out.push_back(f.second);
    return out;
}

template <class T>
T* Engine::FindObjectOfType() const {
    const auto all = FindObjectsOfType<T>();
    return all.empty() ? nullptr : all.front();
}

}  // namespace platform
