#pragma once

#include <memory>
#include <string>

#include "platform/data/ScenePlan.h"
#include "platform/scene/Prefab.h"

namespace platform {

// A template read from assets/templates/NAME.json: one object tree with its fields and internal
// references. Every Build makes a fresh tree whose references point into that same tree.
class JsonPrefab final : public Prefab {
public:
    JsonPrefab(std::string name, std::shared_ptr<const ScenePlan> plan) : name_(std::move(name)), plan_(std::move(plan)) {}

    const std::string& Name() const override { return name_; }  // the template's name, not its root's
    SceneObject& Build(Engine& engine, Transform* parent) const override;
    const ObjectPlan& Root() const { return plan_->Roots().front(); }
    const ScenePlan& Plan() const { return *plan_; }
    const BuildTotals& Totals() const { return plan_->Totals(); }  // what one Build makes

private:
    std::string name_;
    std::shared_ptr<const ScenePlan> plan_;  // exactly one root
};

}  // namespace platform
