/*
 * Runs a state machine over named bools and triggers. Setting a controller copies its parameters
 * into values_ and enters a starting state; the setters then change those values, and Evaluate
 * tests the transitions against them once per late update. Conditions are matched to parameters by
 * index, worked out at the first evaluation after a controller change. The current state is a
 * pointer into the controller's own data, so the controller must stay alive and unchanged while it
 * plays.
 */
#include "platform/anim/Animator.h"
#include "platform/data/Registration.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace platform {

namespace {
constexpr std::size_t kHistoryLength = 32;  // enough for tests and debugging, bounded for long runs
}

void Animator::Awake() {
    // A state already entered through SetController before waking is kept, not restarted.
    if (controller && !current_) SetController(controller);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    controller = std::move(c);
    values_.clear();
    resolvedFor_.reset();
    // It pointed into the previous controller's states. With no new controller it stays null,
    // which makes Evaluate do nothing.
    current_ = nullptr;
    if (!controller) return;
    for (const auto& p : controller->parameters) values_.push_back({p.name, p.type, p.defaultValue});
    const auto* start = controller->defaultState.empty() ? nullptr : controller->FindState(controller->defaultState);
    // Reached both when no default is named and when the named one does not exist; a controller
    // without states leaves the animator idle.
    if (!start && !controller->states.empty()) start = &controller->states.front();
    if (start) Enter(*start);
}

Animator::Value* Animator::FindValue(const std::string_view name) {
    const auto it = std::find_if(values_.begin(), values_.end(), [&](const Value& v) { return v.name == name; });
    return it == values_.end() ? nullptr : &*it;
}

const Animator::Value* Animator::FindValue(const std::string_view name) const {
    return const_cast<Animator*>(this)->FindValue(name);
}

void Animator::SetBool(const std::string_view name, const bool value) {
    Value* v = FindValue(name);
    if (!v || v->type != AnimatorController::ParameterType::Bool) {
        Log::Warning("animator on \"" + gameObject().Name() + "\" has no bool \"" + std::string(name) + "\"");
        return;
    }
    v->value = value;
}

bool Animator::GetBool(const std::string_view name) const {
    const Value* v = FindValue(name);
    return v && v->type == AnimatorController::ParameterType::Bool && v->value;
}

void Animator::SetTrigger(const std::string_view name) {
    Value* v = FindValue(name);
    if (!v || v->type != AnimatorController::ParameterType::Trigger) {
        Log::Warning("animator on \"" + gameObject().Name() + "\" has no trigger \"" + std::string(name) + "\"");
        return;
    }
    v->value = true;
}

void Animator::ResetTrigger(const std::string_view name) {
    if (Value* v = FindValue(name); v && v->type == AnimatorController::ParameterType::Trigger) v->value = false;
}

bool Animator::IsTriggerSet(const std::string_view name) const {
    const Value* v = FindValue(name);
    return v && v->type == AnimatorController::ParameterType::Trigger && v->value;
}

float Animator::NormalizedTime() const {
    if (!current_) return 0.0f;
    // A state of zero length counts as played once from the moment it is entered, which avoids the
    // division and lets an exit time of up to 1 pass at once.
    return current_->length > 0.0f ? stateTime_ / current_->length : 1.0f;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(const int layer) const {
    if (layer != 0 || !current_) return {};
    return {current_->name, NormalizedTime(), current_->length, current_->loop};
}

void Animator::Play(const std::string_view state) {
    if (!controller) return;
    if (const auto* s = controller->FindState(state)) Enter(*s);
}

void Animator::Enter(const AnimatorController::State& state) {
    current_ = &state;
    stateTime_ = 0.0f;
    // Drops the oldest name, so the history holds the latest 32 entries.
    if (history_.size() == kHistoryLength) history_.erase(history_.begin());
    history_.push_back(state.name);
}

// Flattens all conditions into one list. Transitions with 2, 0 and 1 conditions fill three slots
// and begin at offsets 0, 2 and 2, the same walk Evaluate makes.
void Animator::ResolveConditions() {
    conditionValues_.clear();
    for (const auto& t : controller->transitions)
        for (const auto& c : t.conditions) {
            const Value* v = FindValue(c.parameter);
            conditionValues_.push_back(v ? static_cast<int>(v - values_.data()) : -1);
        }
    resolvedFor_ = controller;
}

// Needs a current state, and `values` must point at the first slot belonging to t.
bool Animator::Holds(const AnimatorController::Transition& t, const int* values) const {
    if (t.from.empty()) {
        // An empty `from` matches whatever state is playing; without this check such a transition
        // could re-enter its own target on every evaluation and hold it at the start.
        if (!t.canTransitionToSelf && t.to == current_->name) return false;
    } else if (t.from != current_->name) {
        return false;
    }
    // Measured in play-throughs: 0.5 on a state 2 seconds long opens after 1 second and stays
    // open, as the time is not wrapped for loops.
    if (t.exitTime && NormalizedTime() < *t.exitTime) return false;
    for (std::size_t i = 0; i < t.conditions.size(); ++i) {
        // A condition on an unknown parameter blocks its transition for good.
        if (values[i] < 0) return false;
        const Value& v = values_[static_cast<std::size_t>(values[i])];
        // For a trigger, the value written in the condition is ignored: it has to be set.
        const bool wanted = v.type == AnimatorController::ParameterType::Trigger ? true : t.conditions[i].value;
        if (v.value != wanted) return false;
    }
    return true;
}

void Animator::Evaluate(const float dt) {
    if (!controller || !current_) return;
    if (resolvedFor_ != controller) ResolveConditions();
    const int* values = conditionValues_.data();
    for (const auto& t : controller->transitions) {
        const bool holds = Holds(t, values);
        // Advanced before the `continue`, so a rejected transition's slots are skipped too and the
        // next one reads its own.
        values += t.conditions.size();
        if (!holds) continue;
        // The first transition that holds ends the search, so their order is their priority. If
        // its target does not exist, the state stays as it is and later transitions are still not
        // tried.
        if (const auto* target = controller->FindState(t.to)) Enter(*target);
        break;
    }
    for (Value& v : values_)
        if (v.type == AnimatorController::ParameterType::Trigger) v.value = false;
    // Added after the transitions, so exit times are tested against the time before this step, and
    // a state entered just now ends the step at dt, not 0.
    stateTime_ += dt;
}

}  // namespace platform

namespace platform {

// An animator's controller is written inline in the file, in AnimatorController's JSON form.
template <>
struct FieldCodec<std::shared_ptr<const AnimatorController>> {
    static std::string Name() { return "animator controller"; }
    static Decoder<std::shared_ptr<const AnimatorController>> Decode(const DataNode& node, DecodeContext& context) {
        if (!node.IsObject()) {
            context.Fail(node, "expected an animator controller object");
            return {};
        }
        std::string error;
        auto controller = std::make_shared<const AnimatorController>(
            AnimatorController::FromJson(node.Dump(), &error));
        // A parse error is reported against this node, and whatever FromJson returned is
        // discarded.
        if (!error.empty()) {
            context.Fail(node, error);
            return {};
        }
        return ConstantDecoder<std::shared_ptr<const AnimatorController>>(std::move(controller));
    }
};

BOARDCUT_REGISTER_COMPONENT(Animator, "Animator") {
    type.Field("controller", &Animator::controller);
}

}  // namespace platform
