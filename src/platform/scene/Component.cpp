/*
 * Passes a component's requests on to its owner object and, through it, to the engine, which runs
 * the routines and delayed calls. Only the enabled flag and the named routine factories are kept
 * in the component itself. The way to the engine goes through owner_, which is null until
 * SceneObject::AddComponent sets it, so a component's constructor must not use the methods that
 * need the engine.
 */
#include "platform/scene/Component.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"

namespace platform {

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }
const Time& Component::time() const { return owner_->engine().time(); }

void Component::SetEnabled(const bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // While the object is under construction only the flag changes, and no reconcile is asked for
    // here.
    if (!owner_->IsUnderConstruction()) engine().Reconcile(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine, const std::string_view name) {
    // The component's own enabled flag is not asked: a disabled component on an active object can
    // still start routines.
    if (destroyed_ || !owner_->ActiveInHierarchy()) {
        Log::Warning("routine not started: \"" + owner_->Name() + "\" is inactive");
        return {};
    }
    return engine().routines().Start(*this, std::move(routine), name);
}

RoutineHandle Component::StartRoutine(const std::string_view name) {
    // The first match wins, so a name registered twice keeps using the earlier factory.
    const auto it = std::find_if(routineFactories_.begin(), routineFactories_.end(),
                                 [&](const auto& f) { return f.first == name; });
    if (it == routineFactories_.end()) {
        Log::Warning("no routine named \"" + std::string(name) + "\" on \"" + owner_->Name() + "\"");
        return {};
    }
    // Passing the name on lets StopRoutine find the routine by it.
    return StartRoutine(it->second(), name);
}

void Component::RegisterRoutine(std::string name, std::function<Routine()> factory) {
    routineFactories_.emplace_back(std::move(name), std::move(factory));
}

void Component::StopRoutine(const RoutineHandle& handle) { engine().routines().Stop(handle); }
void Component::StopRoutine(const std::string_view name) { engine().routines().StopNamed(*this, name); }
void Component::StopAllRoutines() { engine().routines().StopAll(*this); }

void Component::Invoke(std::function<void()> call, const float seconds, std::string name) {
    engine().Invoke(*this, std::move(call), seconds, std::move(name));
}

void Component::CancelInvoke(const std::string_view name) { engine().CancelInvoke(*this, name); }

bool Component::IsInvoking(const std::string_view name) const { return engine().IsInvoking(*this, name); }

}  // namespace platform
