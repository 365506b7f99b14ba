#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The data of an animator's state machine (layer 0): parameters, states and transitions. Shared by every
// animator that plays it; built in code or read from JSON:
//   {"parameters": [{"name": "on", "type": "bool", "default": false}, {"name": "Run", "type": "trigger"}],
//    "states": [{"name": "Off", "length": 0.5, "loop": false}, ...], "default": "Off",
//    "transitions": [{"from": "Off", "to": "On", "conditions": [{"parameter": "on", "is": true}],
//                     "exitTime": 0.5}, {"from": "any", "to": "Run", "conditions": [{"parameter": "Run"}]}]}
struct AnimatorController {
    enum class ParameterType { Bool, Trigger };
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Bool;
        bool defaultValue = false;  // bools only
    };
    struct State {
        std::string name;
        float length = 1.0f;  // seconds of one play-through; 0 or less reads as played through at once
        bool loop = false;
    };
    struct Condition {
        std::string parameter;
        bool value = true;  // a bool must equal it; a trigger must be set (value ignored)
    };
    struct Transition {
        std::string from;  // a state name, or empty for "any state"
        std::string to;
        std::vector<Condition> conditions;  // all must hold
        std::optional<float> exitTime;      // normalised time the source state must have reached first
        bool canTransitionToSelf = false;   // "any state" transitions only
    };

    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;  // tried in this order; the first that holds is taken
    std::string defaultState;             // empty: the first state

    const State* FindState(std::string_view name) const;              // null when absent
    const Parameter* FindParameter(std::string_view name) const;      // null when absent
    std::string Validate() const;  // empty when sound; else the first problem, in words

    static AnimatorController FromJson(std::string_view text, std::string* error);  // empty and error on bad data
};

}  // namespace platform
