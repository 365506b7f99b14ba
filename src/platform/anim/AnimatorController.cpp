/*
 * Turns JSON text into an animator's state machine and looks up its states and parameters by name.
 * FromJson parses the text, ParseController copies the values into a new controller, and Validate
 * then checks that the names used by the transitions and the default exist. Parsing reports
 * trouble by throwing and validation by returning text; FromJson brings both down to one message.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace platform {

namespace {

using Json = nlohmann::json;

AnimatorController::ParameterType ParseType(const std::string& type) {
    if (type == "bool") return AnimatorController::ParameterType::Bool;
    if (type == "trigger") return AnimatorController::ParameterType::Trigger;
    throw std::runtime_error("unknown parameter type \"" + type + "\"");
}

// Keys read with at() are required and throw when missing; those read with value() fall back to
// the default given here. Either way a value of the wrong type throws, which FromJson catches.
AnimatorController ParseController(const Json& root) {
    AnimatorController c;
    for (const Json& p : root.value("parameters", Json::array()))
        c.parameters.push_back({p.at("name").get<std::string>(), ParseType(p.value("type", std::string("bool"))),
                                p.value("default", false)});
    for (const Json& s : root.at("states"))
        c.states.push_back({s.at("name").get<std::string>(), s.value("length", 1.0f), s.value("loop", false)});
    for (const Json& t : root.value("transitions", Json::array())) {
        AnimatorController::Transition tr;
        const std::string from = t.value("from", std::string("any"));
        // "any" is a reserved word here: it becomes the empty name, so a state called "any" cannot
        // be named as a source.
        tr.from = from == "any" ? std::string() : from;
        tr.to = t.at("to").get<std::string>();
        for (const Json& cond : t.value("conditions", Json::array()))
            tr.conditions.push_back({cond.at("parameter").get<std::string>(), cond.value("is", true)});
        if (t.contains("exitTime")) tr.exitTime = t.at("exitTime").get<float>();
        tr.canTransitionToSelf = t.value("canTransitionToSelf", false);
        c.transitions.push_back(std::move(tr));
    }
    c.defaultState = root.value("default", std::string());
    return c;
}

}  // namespace

// A linear search, so the first of two equal names wins. The pointer leads into the vector and is
// good only until states is changed.
const AnimatorController::State* AnimatorController::FindState(const std::string_view name) const {
    const auto it = std::find_if(states.begin(), states.end(), [&](const State& s) { return s.name == name; });
    return it == states.end() ? nullptr : &*it;
}

const AnimatorController::Parameter* AnimatorController::FindParameter(const std::string_view name) const {
    const auto it =
        std::find_if(parameters.begin(), parameters.end(), [&](const Parameter& p) { return p.name == name; });
    return it == parameters.end() ? nullptr : &*it;
}

// An empty default or source name is legal and skips its lookup. For a transition from "any" to
// "Run", only "Run" and the parameters of its conditions are looked up.
std::string AnimatorController::Validate() const {
    if (states.empty()) return "no states";
    if (!defaultState.empty() && !FindState(defaultState)) return "unknown default state \"" + defaultState + "\"";
    for (const Transition& t : transitions) {
        if (!t.from.empty() && !FindState(t.from)) return "transition from unknown state \"" + t.from + "\"";
        if (!FindState(t.to)) return "transition to unknown state \"" + t.to + "\"";
        for (const Condition& c : t.conditions)
            if (!FindParameter(c.parameter)) return "condition on unknown parameter \"" + c.parameter + "\"";
    }
    return {};
}

AnimatorController AnimatorController::FromJson(const std::string_view text, std::string* error) {
    std::string problem;
    AnimatorController c;
    try {
        c = ParseController(Json::parse(text));
        problem = c.Validate();
    } catch (const std::exception& e) {
        problem = e.what();
    }
    // An empty problem is the sign of success, and error is then left untouched. Otherwise the
    // half-checked controller is dropped for an empty one.
    if (problem.empty()) return c;
    if (error) *error = problem;
    return {};
}

}  // namespace platform
