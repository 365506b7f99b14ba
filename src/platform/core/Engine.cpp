/*
 * Drives the life of scene objects and the frame loop. Components enter one list per hook they
 * implement, Reconcile turns changes of active state into awake, enable and disable calls, and
 * Step walks the lists in a fixed order. Hooks may create, switch or destroy anything, so the
 * lists are walked by index and only grow while calls run. Destroying merely marks; FlushDestroys
 * later sends the last calls, clears the raw pointers kept in lists and the tag index, and frees
 * the memory. It must therefore run outside those walks, as it does between the phases of Step.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "platform/core/DefaultServices.h"
#include "platform/scene/Prefab.h"

namespace platform {

namespace {
constexpr float kHeadlessDelta = 1.0f / 60.0f;
constexpr double kStepTolerance = 1e-7;  // keeps 0.02 s frames at exactly one 0.02 s step each

bool Has(const Component& c, const std::uint32_t hook) { return (c.Hooks() & hook) != 0; }

// Appends a parent before its children. The entries are Refs because the calls made while the list
// is walked may free objects in it.
void CollectTree(SceneObject& root, std::vector<Ref<SceneObject>>& out) {
    out.emplace_back(root);
    for (Transform* child : root.transform().Children()) CollectTree(child->gameObject(), out);
}
}  // namespace

// Services are added last: they are handed this engine, which by then has its frame delta, physics
// step and clock set.
Engine::Engine(EngineConfig config) : config_(config), random_(config.seed), routines_(time_) {
    if (config_.headless && !config_.fixedDelta) config_.fixedDelta = kHeadlessDelta;
    settings_.fixedStep = config_.fixedStep;
    time_.SetFixedDeltaTime(config_.fixedStep);
    AddDefaultServices(*this);
}

void Engine::MissingService(const char* type) {
    std::fprintf(stderr, "boardcut: engine service missing: %s\n", type);
    std::abort();
}

// Every object is marked directly, so no walk of the trees is needed. The flush sends OnDisable
// and OnDestroy while the services and other members still exist; end-of-frame jobs left over are
// dropped without running.
Engine::~Engine() {
    for (const auto& object : objects_) object->pendingDestroy_ = true;
    destroysPending_ = true;
    FlushDestroys();
    endOfFrame_.clear();
}

SceneObject& Engine::CreateObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& object = *owned;
    object.creationIndex_ = nextObjectIndex_++;
    objects_.push_back(std::move(owned));
    // The flag is set before the parent, so a reconcile brought on by the parent change skips this
    // half-built object.
    if (constructDepth_ > 0) {
        object.underConstruction_ = true;
        constructed_.push_back(&object);
    }
    if (parent) object.transform().SetParent(parent, false);
    return object;
}

void Engine::Construct(const std::function<void()>& build) {
    ++constructDepth_;
    build();
    // Only the outermost call wakes the batch: with one Construct inside another the depth goes 1,
    // 2, 1, 0, and objects from both levels wake together at 0.
    if (--constructDepth_ == 0) AwakenConstructed();
}

void Engine::AwakenConstructed() {
    std::vector<SceneObject*> batch;
    // Swapped out first, since an Awake below may run its own Construct, which fills constructed_
    // afresh and wakes that batch by itself.
    batch.swap(constructed_);
    std::vector<Ref<SceneObject>> live;
    live.reserve(batch.size());
    for (SceneObject* object : batch) {
        // Cleared for the whole batch before the first Awake, so an Awake that activates another
        // object of the batch is not ignored by Reconcile.
        object->underConstruction_ = false;
        live.emplace_back(object);
    }
    for (const auto& ref : live) {
        SceneObject* object = ref.Get();
        if (!object) continue;
        // By index, because an Awake may add components to this same object and reallocate the
        // vector.
        for (std::size_t i = 0; i < object->components_.size(); ++i) Reconcile(*object->components_[i]);
    }
}

SceneObject& Engine::Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                                 Transform* parent) {
    SceneObject* root = nullptr;
    // The pose is set inside the build, so Awake and OnEnable already see the final position and
    // rotation.
    Construct([&] {
        root = &prefab.Build(*this, parent);
        root->transform().SetPosition(position);
        root->transform().SetRotation(rotation);
    });
    return *root;
}

SceneObject& Engine::Instantiate(const Prefab& prefab, Transform* parent) {
    SceneObject* root = nullptr;
    Construct([&] { root = &prefab.Build(*this, parent); });
    return *root;
}

// Repeated calls do nothing. The whole tree is marked at once, so the lookups skip it from here
// on, though its memory stays until the next flush.
void Engine::Destroy(SceneObject& object) {
    if (object.pendingDestroy_) return;
    MarkPendingDestroy(object);
    destroysPending_ = true;
}

// Marking runs no calls, so the tree cannot change under the walk.
void Engine::MarkPendingDestroy(SceneObject& object) {
    object.pendingDestroy_ = true;
    for (Transform* child : object.transform().Children()) MarkPendingDestroy(child->gameObject());
}

void Engine::Destroy(Component& component) {
    component.destroyRequested_ = true;
    destroysPending_ = true;
}

void Engine::DestroyAllExceptSurvivors() {
    // Only roots are asked: a child shares its root's fate, whatever its own flag says.
    // RootObjects returns a copy, so marking does not disturb the loop.
    for (SceneObject* root : RootObjects())
        if (!root->surviveLoads_) Destroy(*root);
    FlushDestroys();
}

std::vector<SceneObject*> Engine::RootObjects() const {
    std::vector<SceneObject*> roots;
    for (const auto& object : objects_)
        if (!object->transform().Parent() && !object->pendingDestroy_) roots.push_back(object.get());
    return roots;
}

SceneObject* Engine::FindObject(const std::string& name) const {
    for (const auto& object : objects_)
        if (!object->pendingDestroy_ && object->Name() == name && object->ActiveInHierarchy()) return object.get();
    return nullptr;
}

// The first in creation order: objects_ holds them so, the tag index in the order they took the tag.
SceneObject* Engine::FindObjectWithTag(const std::string& tag) const {
    // The tag index leaves the default tag out, so that one needs a walk over all objects.
    if (tag == SceneObject::kUntagged) {
        for (const auto& object : objects_)
            if (!object->pendingDestroy_ && object->Tag() == tag && object->ActiveInHierarchy()) return object.get();
        return nullptr;
    }
    SceneObject* first = nullptr;
    // If object 7 took the tag before object 3, the index lists 7 first; comparing creation
    // indices still answers 3.
    for (SceneObject* object : ObjectsWithTag(tag))
        if (!object->pendingDestroy_ && object->ActiveInHierarchy() &&
            (!first || object->creationIndex_ < first->creationIndex_))
            first = object;
    return first;
}

// The reference lasts only while the tag has an object: Untag erases the entry along with its last
// one. Retagging inside a loop over it also changes the list being walked.
const std::vector<SceneObject*>& Engine::ObjectsWithTag(const std::string_view tag) const {
    static const std::vector<SceneObject*> kNone;
    const auto it = tagged_.find(tag);
    return it == tagged_.end() ? kNone : it->second;
}

// Expects the object to carry its new tag already, with the old one in `before`. The object goes
// to the end of the new tag's list, even when both tags are equal.
void Engine::NoteRetagged(SceneObject& object, const std::string& before) {
    if (before != SceneObject::kUntagged) Untag(object, before);
    if (object.Tag() != SceneObject::kUntagged) tagged_[object.Tag()].push_back(&object);
}

void Engine::Untag(const SceneObject& object, const std::string& tag) {
    const auto it = tagged_.find(tag);
    if (it == tagged_.end()) return;
    std::erase(it->second, &object);
    if (it->second.empty()) tagged_.erase(it);
}

// Appending here is what keeps each hook list in creation order. A component added while its list
// is being walked is reached in that walk, but RunHookList passes over it until it has started.
void Engine::RegisterComponent(Component& component) {
    component.creationIndex_ = nextCreationIndex_++;
    if (Has(component, Component::kFixedUpdate)) fixedUpdate_.push_back(&component);
    if (Has(component, Component::kUpdate)) update_.push_back(&component);
    if (Has(component, Component::kLateUpdate)) lateUpdate_.push_back(&component);
    if (Has(component, Component::kOnApplicationFocus)) focus_.push_back(&component);
    if (Has(component, Component::kOnApplicationQuit)) quit_.push_back(&component);
}

// Compares what the component should be with what it was last told and sends only the difference,
// so extra calls are harmless. Awake comes once, the first time the object is active in the
// hierarchy; until then neither OnEnable nor OnDisable is sent.
void Engine::Reconcile(Component& c) {
    if (c.destroyed_ || c.awakening_) return;
    SceneObject& object = *c.owner_;
    if (object.underConstruction_) return;
    if (!c.awake_ && object.ActiveInHierarchy()) {
        c.awake_ = true;
        c.awakening_ = true;  // an active or parent change inside Awake is settled below, once
        if (Has(c, Component::kAwake)) c.Awake();
        c.awakening_ = false;
    }
    // Read after Awake: a component left inactive or disabled by its own Awake gets no OnEnable.
    const bool shouldBeEnabled = c.awake_ && c.IsActiveAndEnabled();
    if (shouldBeEnabled && !c.enableSent_) {
        // Recorded before the call, so a reconcile from inside OnEnable does not send it twice and
        // can already send the matching OnDisable.
        c.enableSent_ = true;
        // A component switched off and on before its Start is queued twice; RunStarts skips the
        // second entry through started_.
        if (!c.started_) pendingStart_.push_back(&c);
        if (Has(c, Component::kOnEnable)) c.OnEnable();
    } else if (!shouldBeEnabled && c.enableSent_) {
        c.enableSent_ = false;
        if (Has(c, Component::kOnDisable)) c.OnDisable();
    }
}

void Engine::ReconcileTree(SceneObject& root) {
    // One list per nesting level (the calls below may reconcile another tree), kept so that a block
    // switched off as it falls allocates nothing.
    if (treeDepth_ == trees_.size()) trees_.emplace_back();
    // The reference survives nested calls that add a level, because a deque's emplace_back leaves
    // existing elements where they are.
    std::vector<Ref<SceneObject>>& tree = trees_[treeDepth_++];
    CollectTree(root, tree);
    for (const auto& ref : tree) {
        SceneObject* object = ref.Get();
        if (!object || object->underConstruction_) continue;
        for (std::size_t i = 0; i < object->components_.size(); ++i) Reconcile(*object->components_[i]);
        // Routines stop when the object is inactive in the hierarchy; a component that is merely
        // disabled keeps its routines here.
        if (!object->ActiveInHierarchy())
            for (const auto& c : object->components_) routines_.StopAll(*c);
    }
    tree.clear();
    --treeDepth_;
}

void Engine::NoteMoved(SceneObject& object) { moved_.emplace_back(object); }

// Clearing the flag lets an object be listed again at its next move. Refs to objects freed
// meanwhile stay in the list, so the caller must test each one.
void Engine::DrainMovedObjects(std::vector<Ref<SceneObject>>& into) {
    into.clear();
    into.swap(moved_);
    for (const auto& ref : into)
        if (SceneObject* object = ref.Get()) object->inMovedList_ = false;
}

double Engine::MeasureRealTime() {
    using namespace std::chrono;
    const double now = duration<double>(steady_clock::now().time_since_epoch()).count();
    // A negative start means the clock has not been read yet; the first reading becomes zero.
    if (realClockStart_ < 0.0) realClockStart_ = now;
    return now - realClockStart_;
}

void Engine::Step() {
    for (const auto& s : services_) s->BeginFrame();

    float unscaled = 0.0f;
    double realNow = 0.0;
    if (config_.fixedDelta) {
        unscaled = std::clamp(*config_.fixedDelta, 0.0f, Time::kMaxDelta);
        // Real time then advances with the frames, not the wall clock: at 1/60 s a 90 ms post made
        // at time 0 comes due in the sixth frame (0.1 s), not the fifth (0.083 s).
        virtualRealTime_ += unscaled;
        realNow = virtualRealTime_;
    } else {
        realNow = MeasureRealTime();
        unscaled = static_cast<float>(realNow - time_.RealTime());
        // The first frame has no earlier one to measure from, so its delta is zero.
        if (time_.FrameCount() == 0) unscaled = 0.0f;
    }
    time_.BeginFrame(unscaled, realNow);

    RunStarts();
    RunFixedSteps();
    RunHookList(update_, &Component::Update);
    routines_.ResumeFrameWaits();
    RunDelayedCalls();
    for (const auto& s : services_) s->AfterDelayedCalls(time_.DeltaTime());
    RunHookList(lateUpdate_, &Component::LateUpdate);
    RunRealtimePosts();
    if (!config_.headless)
        for (const auto& s : services_) s->Render();
    // Flushed before the jobs, so a scene load does not meet objects destroyed during the frame;
    // the second flush takes what the jobs destroyed. Jobs are swapped out, so one queued by a job
    // waits for the next frame.
    FlushDestroys();
    std::vector<std::function<void()>> jobs;
    jobs.swap(endOfFrame_);
    for (auto& job : jobs) job();
    FlushDestroys();
}

void Engine::RunFrames(const std::uint64_t frames) {
    for (std::uint64_t i = 0; i < frames && !quitRequested_; ++i) Step();
}

void Engine::RunStarts() {
    // The size is read anew each time: a component enabled by another's Start is appended and
    // starts in this same frame.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        // A component switched off before its Start is dropped here; Reconcile queues it again
        // when it is next enabled, as started_ is still false.
        if (c->destroyed_ || c->started_ || !c->IsActiveAndEnabled()) continue;
        c->started_ = true;
        if (Has(*c, Component::kStart)) c->Start();
    }
    pendingStart_.clear();
}

void Engine::RunFixedSteps() {
    // Time short of a full step is carried over: with a step of 0.02 s, a 0.05 s frame runs two
    // steps and leaves 0.01 s for the next.
    accumulator_ += time_.DeltaTime();
    const double step = time_.FixedDeltaTime();
    for (int taken = 0; accumulator_ + kStepTolerance >= step; ++taken) {
        if (taken == kMaxFixedStepsPerFrame) {
            // Physics falls behind game time rather than stalling the frame: the rest is dropped, not
            // carried into a backlog that every later frame would inherit.
            accumulator_ = std::fmod(accumulator_, step);
            break;
        }
        // The tolerance can admit a step slightly early, for example at 0.01999995 s; the floor of
        // zero keeps that from becoming a negative remainder.
        accumulator_ = std::max(0.0, accumulator_ - step);
        time_.SetInFixedStep(true);
        RunHookList(fixedUpdate_, &Component::FixedUpdate);
        for (const auto& s : services_) s->PhysicsStep(static_cast<float>(step));
        routines_.NotePhysicsStep();
        routines_.ResumePhysicsWaits();
        time_.SetInFixedStep(false);
    }
}

void Engine::RunHookList(std::vector<Component*>& list, void (Component::*hook)()) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        // Destroyed components stay in the list until CompactHookLists, so they are skipped here.
        // One created after this frame's starts waits for its Start in a later frame before any of
        // these hooks.
        if (c->destroyed_ || !c->started_ || !c->IsActiveAndEnabled()) continue;
        (c->*hook)();
    }
}

void Engine::Invoke(Component& owner, std::function<void()> call, const float seconds, std::string name) {
    // The current frame number is kept so that even a zero delay waits for the next frame. The raw
    // owner address serves only for comparison; the Ref tells whether the owner still exists.
    delayed_.push_back({Ref<Component>(owner), &owner, std::move(call), time_.GameTimeExact() + seconds,
                        time_.FrameCount(), std::move(name)});
}

void Engine::CancelInvoke(const Component& owner, const std::string_view name) {
    // Entries are emptied, not erased, because RunDelayedCalls may be going through their indices.
    // An empty name matches all of the owner's calls.
    for (auto& d : delayed_)
        if (d.ownerKey == &owner && (name.empty() || d.name == name)) d.call = nullptr;
}

bool Engine::IsInvoking(const Component& owner, const std::string_view name) const {
    return std::any_of(delayed_.begin(), delayed_.end(), [&](const DelayedCall& d) {
        // A call that is running has already been emptied, so it does not count as pending unless
        // it has scheduled itself again.
        return d.call && d.ownerKey == &owner && d.owner && (name.empty() || d.name == name);
    });
}

void Engine::RunDelayedCalls() {
    const double now = time_.GameTimeExact();
    const std::uint64_t frame = time_.FrameCount();
    std::vector<std::size_t> due;  // indices stay valid: calls only append
    for (std::size_t i = 0; i < delayed_.size(); ++i) {
        const DelayedCall& d = delayed_[i];
        if (d.call && d.owner && d.since < frame && now >= d.dueAt) due.push_back(i);
    }
    // Calls that fall due in one frame run in the order of their due times, ties in scheduling order.
    std::stable_sort(due.begin(), due.end(),
                     [&](const std::size_t a, const std::size_t b) { return delayed_[a].dueAt < delayed_[b].dueAt; });
    for (const std::size_t i : due) {
        DelayedCall& d = delayed_[i];
        if (!d.call || !d.owner) continue;  // cancelled by an earlier call
        // Moved out before it runs: a call that schedules another can reallocate delayed_, which
        // would destroy the function while it executes.
        const std::function<void()> call = std::move(d.call);
        d.call = nullptr;
        call();  // may add delayed calls: d is not touched after this
    }
    // Erasing waits until the loop is over, since it would shift the indices in `due`.
    std::erase_if(delayed_, [](const DelayedCall& d) { return !d.call || !d.owner; });
}

void Engine::PostRealtime(const double milliseconds, std::function<void()> call) {
    // Counted from the frame's real time, not the moment of the call: 250 ms asked in a frame at
    // 3.0 s is due at 3.25 s. The order number settles ties, which std::sort would not keep.
    posts_.push_back({time_.RealTime() + milliseconds / 1000.0, nextPostOrder_++, std::move(call)});
}

void Engine::RunRealtimePosts() {
    const double now = time_.RealTime();
    const auto firstLater = std::stable_partition(posts_.begin(), posts_.end(),
                                                  [now](const RealtimePost& p) { return p.dueAt <= now; });
    // Due posts leave posts_ before any runs, so a post made by one of them, even with no delay,
    // waits for the next frame.
    std::vector<RealtimePost> due(std::make_move_iterator(posts_.begin()), std::make_move_iterator(firstLater));
    posts_.erase(posts_.begin(), firstLater);
    std::sort(due.begin(), due.end(), [](const RealtimePost& a, const RealtimePost& b) {
        return a.dueAt != b.dueAt ? a.dueAt < b.dueAt : a.order < b.order;
    });
    for (auto& post : due)
        if (post.call) post.call();
}

void Engine::AtEndOfFrame(std::function<void()> job) { endOfFrame_.push_back(std::move(job)); }

void Engine::SendApplicationFocus(const bool focused) {
    for (std::size_t i = 0; i < focus_.size(); ++i)
        if (focus_[i]->IsActiveAndEnabled()) focus_[i]->OnApplicationFocus(focused);
}

void Engine::SendApplicationQuit() {
    for (std::size_t i = 0; i < quit_.size(); ++i)
        if (!quit_[i]->destroyed_) quit_[i]->OnApplicationQuit();
}

void Engine::FlushDestroys() {
    while (destroysPending_) {
        // Cleared before any call, so a Destroy made by the hooks below raises it again and brings
        // another pass.
        destroysPending_ = false;
        std::vector<Component*> dying;
        std::vector<SceneObject*> dyingObjects;
        for (const auto& object : objects_) {
            if (object->pendingDestroy_) dyingObjects.push_back(object.get());
            for (const auto& c : object->components_)
                if (!c->destroyed_ && (object->pendingDestroy_ || c->destroyRequested_)) dying.push_back(c.get());
        }
        RetireComponents(dying);
        // Components added to a dying object by those calls go the same way before it is freed.
        for (std::vector<Component*> late;; late.clear()) {
            for (SceneObject* object : dyingObjects)
                for (const auto& c : object->components_)
                    if (!c->destroyed_) late.push_back(c.get());
            if (late.empty()) break;
            RetireComponents(late);
        }
        // Services are told while the objects and their components are still in memory.
        for (SceneObject* object : dyingObjects)
            for (const auto& s : services_) s->ObjectDestroyed(*object);
        // Must precede the erasures below: the hook lists hold raw pointers to components about to
        // be freed.
        CompactHookLists();
        // Objects marked by the calls above die in the next pass, after their own calls.
        for (SceneObject* object : dyingObjects) object->dyingNow_ = true;
        const auto survives = [](const Transform* t) { return !t->gameObject().dyingNow_; };
        for (SceneObject* object : dyingObjects) {
            Transform* parent = object->transform().Parent();
            // Detached from a living parent, whose child list would otherwise keep a pointer to a
            // freed transform. Links between two dying objects can stay, as both go in this pass.
            if (parent && survives(parent)) object->transform().SetParent(nullptr, false);
            // A child created under it by those calls dies in the next pass, as a root of its own.
            const auto& kids = object->transform().Children();
            if (std::none_of(kids.begin(), kids.end(), survives)) continue;
            // A copy, because SetParent changes the list being walked.
            const std::vector<Transform*> children = kids;
            for (Transform* child : children) {
                if (!survives(child)) continue;
                Destroy(child->gameObject());
                child->SetParent(nullptr, false);
            }
        }
        for (const auto& object : objects_)
            if (!object->dyingNow_) std::erase_if(object->components_, [](const auto& c) { return c->destroyed_; });
        // The tag index holds raw pointers as well, so the dying leave it before they are freed.
        for (const SceneObject* object : dyingObjects)
            if (object->Tag() != SceneObject::kUntagged) Untag(*object, object->Tag());
        // Keeps the order of the rest, so objects_ stays in creation order, as FindObject and
        // RootObjects rely on.
        std::erase_if(objects_, [](const auto& object) { return object->dyingNow_; });
    }
}

// Two passes, so every component in the group has had its OnDisable before the first OnDestroy.
// One that never woke gets no OnDestroy but is still marked destroyed.
void Engine::RetireComponents(const std::vector<Component*>& dying) {
    for (Component* c : dying) {
        if (c->enableSent_) {
            c->enableSent_ = false;
            if (Has(*c, Component::kOnDisable)) c->OnDisable();
        }
    }
    for (Component* c : dying) {
        if (c->awake_ && Has(*c, Component::kOnDestroy)) c->OnDestroy();
        c->destroyed_ = true;
        routines_.StopAll(*c);  // after its last calls, which may have started routines
    }
}

void Engine::CompactHookLists() {
    const auto dead = [](const Component* c) { return c->destroyed_; };
    // Erasing keeps the order of the remaining components, and with it the order of calls.
    for (auto* list : {&fixedUpdate_, &update_, &lateUpdate_, &pendingStart_, &focus_, &quit_})
        std::erase_if(*list, dead);
}

}  // namespace platform
