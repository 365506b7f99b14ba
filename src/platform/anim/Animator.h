#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/scene/Component.h"

namespace platform {

// What layer 0 is playing.
struct AnimatorStateInfo {
    std::string name;            // empty when the animator has no controller
    float normalizedTime = 0.0f; // play-throughs since the state was entered (1 = played once; keeps growing)
    float length = 0.0f;         // seconds
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
};

// Plays an AnimatorController on one object. It advances in the late-update moment by the scaled frame
// time: first the transitions are tried (so parameters set during the frame's updates act in the same
// frame), then the state's time moves on. A trigger lasts one evaluation: taken by a transition or not,
// it is cleared afterwards, so a stale trigger never fires a transition frames later.
class Animator : public Component {
public:
    std::shared_ptr<const AnimatorController> controller;  // set before the object wakes, or via SetController

    void SetController(std::shared_ptr<const AnimatorController> c);  // enters the default state
    void SetBool(std::string_view name, bool value);   // unknown names are ignored with a warning
    bool GetBool(std::string_view name) const;         // false for unknown names
    void SetTrigger(std::string_view name);            // unknown names are ignored with a warning
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;    // set and not yet evaluated
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;  // layer 0 only; other layers read empty
    void Play(std::string_view state);                 // jump to a state at time 0; unknown names ignored
    void Evaluate(float dt);                           // one late-update step; called by the engine
    const std::vector<std::string>& History() const { return history_; }  // states entered, in order

    void Awake() override;
    void LateUpdate() override { Evaluate(time().DeltaTime()); }

private:
    struct Value {
        std::string name;
        AnimatorController::ParameterType type;
        bool value;
    };

    Value* FindValue(std::string_view name);
    const Value* FindValue(std::string_view name) const;
    // `values` holds, per condition of t, its parameter's index in values_ (-1: no such parameter).
    bool Holds(const AnimatorController::Transition& t, const int* values) const;
    void ResolveConditions();
    void Enter(const AnimatorController::State& state);
    float NormalizedTime() const;

    std::vector<Value> values_;
    // Every transition's conditions' parameters, found by name once for the controller they were found in
    // (the transitions' order, each transition's conditions in turn), not once per evaluation.
    std::vector<int> conditionValues_;
    std::shared_ptr<const AnimatorController> resolvedFor_;  // held: its address cannot come back as another's
    const AnimatorController::State* current_ = nullptr;
    float stateTime_ = 0.0f;
    std::vector<std::string> history_;
};

}  // namespace platform
