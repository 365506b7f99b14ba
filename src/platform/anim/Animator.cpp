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
    if (controller && !current_) SetController(controller);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    controller = std::move(c);
    values_.clear();
    resolvedFor_ = nullptr;
    current_ = nullptr;
    playing_.reset();
    if (!controller) return;
    for (const auto& p : controller->parameters) values_.push_back({p.name, p.type, p.defaultValue});
    const auto* start = controller->defaultState.empty() ? nullptr : controller->FindState(controller->defaultState);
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

int Animator::StateIndex(const std::string_view name) const {
    const auto& states = controller->states;
    const auto it = std::find_if(states.begin(), states.end(), [&](const auto& state) { return state.name == name; });
    return it == states.end() ? kNoState : static_cast<int>(it - states.begin());
}

void Animator::Resolve() {
    resolvedFor_ = controller.get();
    resolved_.clear();
    conditionValues_.clear();
    for (const auto& t : controller->transitions) {
        resolved_.push_back({t.from.empty() ? kAnyState : StateIndex(t.from), StateIndex(t.to), conditionValues_.size()});
        for (const auto& c : t.conditions) {
            const Value* v = FindValue(c.parameter);
            conditionValues_.push_back(v ? static_cast<int>(v - values_.data()) : -1);
        }
    }
    currentIndex_ = current_ ? StateIndex(current_->name) : kNoState;
}

void Animator::Enter(const AnimatorController::State& state) {
    current_ = &state;
    playing_ = controller;
    currentIndex_ = StateIndex(state.name);
    stateTime_ = 0.0f;
    if (history_.size() == kHistoryLength) history_.erase(history_.begin());
    history_.push_back(state.name);
}

bool Animator::Holds(const std::size_t transition) const {
    const AnimatorController::Transition& t = controller->transitions[transition];
    const Resolved& r = resolved_[transition];
    // A name the controller lacks can still be the current state's, when the controller was replaced
    // under it: those compare as names.
    const auto isCurrent = [&](const int index, const std::string& name) {
        return index != kNoState ? index == currentIndex_ : name == current_->name;
    };
    if (r.from == kAnyState) {
        if (!t.canTransitionToSelf && isCurrent(r.to, t.to)) return false;
    } else if (!isCurrent(r.from, t.from)) {
        return false;
    }
    if (t.exitTime && NormalizedTime() < *t.exitTime) return false;
    for (std::size_t c = 0; c < t.conditions.size(); ++c) {
        const int index = conditionValues_[r.conditions + c];
        if (index < 0) return false;
        const Value& v = values_[static_cast<std::size_t>(index)];
        const bool wanted = v.type == AnimatorController::ParameterType::Trigger ? true : t.conditions[c].value;
        if (v.value != wanted) return false;
    }
    return true;
}

void Animator::Evaluate(const float dt) {
    if (!controller || !current_) return;
    if (resolvedFor_ != controller.get()) Resolve();  // the controller may be replaced without SetController
    for (std::size_t i = 0; i < resolved_.size(); ++i) {
        if (!Holds(i)) continue;
        if (const int to = resolved_[i].to; to != kNoState) Enter(controller->states[static_cast<std::size_t>(to)]);
        break;
    }
    for (Value& v : values_)
        if (v.type == AnimatorController::ParameterType::Trigger) v.value = false;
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
