#include "platform/data/ScenePlan.h"

#include <optional>
#include <span>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/data/JsonPrefab.h"
#include "platform/data/ReferenceSlot.h"

namespace platform {

const std::vector<ObjectPlan>& ObjectPlan::TreeChildren() const {
    return instanceOf ? instanceOf->Root().TreeChildren() : children;
}

const std::vector<ComponentPlan>& ObjectPlan::TreeComponents() const {
    return instanceOf ? instanceOf->Root().TreeComponents() : components;
}

namespace {

// Resolves paths among the roots of one build; the reader has already checked that each names one object.
class BuiltTree final : public Resolver {
public:
    explicit BuiltTree(const std::span<SceneObject* const> roots) : roots_(roots) {}

    SceneObject* Object(const ReferenceSlot& slot) const override {
        const auto [head, rest] = Split(slot.path);
        for (SceneObject* root : roots_) {
            if (root->Name() != head) continue;
            return rest ? Below(*root, *rest) : root;
        }
        return nullptr;
    }

    Component* ComponentOf(const ReferenceSlot& slot) const override {
        SceneObject* object = Object(slot);
        if (!object) return nullptr;
        for (const auto& c : object->Components()) {
            if (slot.component && c->TypeName() != slot.component->Name()) continue;
            if (!slot.filter || slot.filter(*c)) return c.get();
        }
        return nullptr;
    }

private:
    struct Parts {
        std::string_view head;
        std::optional<std::string_view> rest;  // after the first '/', if there is one
    };
    static Parts Split(const std::string_view path) {
        const std::size_t slash = path.find('/');
        if (slash == std::string_view::npos) return {path, std::nullopt};
        return {path.substr(0, slash), path.substr(slash + 1)};
    }

    // As Transform::Find, without making a string per step.
    static SceneObject* Below(const SceneObject& object, const std::string_view path) {
        const auto [head, rest] = Split(path);
        for (Transform* child : object.transform().Children()) {
            if (child->gameObject().Name() != head) continue;
            if (!rest) return &child->gameObject();
            if (SceneObject* found = Below(child->gameObject(), *rest)) return found;
        }
        return nullptr;
    }

    std::span<SceneObject* const> roots_;
};

struct PendingFields {
    Component* component;
    const ComponentPlan* plan;
};

void ApplyPose(const ObjectPlan& plan, SceneObject& object) {
    if (plan.tag) object.SetTag(*plan.tag);
    if (plan.layer) object.SetLayer(*plan.layer);
    Transform& t = object.transform();
    if (plan.position) t.SetLocalPosition(*plan.position);
    if (plan.rotation) t.SetLocalEulerAngles(*plan.rotation);
    if (plan.scale) t.SetLocalScale(*plan.scale);
    if (plan.active) object.SetActive(*plan.active);
}

// The reader has checked that the template's root carries a component of that type: the first one takes
// the values.
void ApplyOverride(SceneObject& instance, const ComponentPlan& c, std::vector<PendingFields>& pending) {
    for (const auto& component : instance.Components()) {
        if (component->TypeName() != c.type->Name()) continue;
        if (c.enabledGiven) component->SetEnabled(c.enabled);
        pending.push_back({component.get(), &c});
        return;
    }
}

SceneObject& BuildObject(Engine& engine, const ObjectPlan& plan, Transform* parent, std::vector<PendingFields>& pending);

// Sets the fields queued from `first` on, resolving into `tree`, and drops them from the queue.
void ApplyFields(std::vector<PendingFields>& pending, const std::size_t first, const Resolver& tree) {
    for (std::size_t i = first; i < pending.size(); ++i)
        for (const FieldApplier& apply : pending[i].plan->fields) apply(*pending[i].component, tree);
    pending.resize(first);
}

// A template's tree, its fields set and its references resolved within it, as its own build does; built
// here so that the thousands of instances a fill makes share one queue and open no construction of their own
// (they are built inside the file's).
SceneObject& BuildTemplate(Engine& engine, const ScenePlan& plan, Transform* parent, std::vector<PendingFields>& pending) {
    const std::size_t first = pending.size();
    SceneObject* const root = &BuildObject(engine, plan.Roots().front(), parent, pending);
    ApplyFields(pending, first, BuiltTree(std::span(&root, 1)));
    return *root;
}

SceneObject& BuildObject(Engine& engine, const ObjectPlan& plan, Transform* parent, std::vector<PendingFields>& pending) {
    if (plan.instanceOf) {
        SceneObject& instance = BuildTemplate(engine, plan.instanceOf->Plan(), parent, pending);
        instance.SetName(plan.name);
        ApplyPose(plan, instance);
        for (const ComponentPlan& c : plan.overrides) ApplyOverride(instance, c, pending);
        return instance;
    }
    SceneObject& object = engine.CreateObject(plan.name, parent);
    ApplyPose(plan, object);
    object.ReserveComponents(plan.components.size());
    for (const ComponentPlan& c : plan.components) {
        Component& made = c.type->AddTo(object);
        made.SetEnabled(c.enabled);
        pending.push_back({&made, &c});
    }
    for (const ObjectPlan& child : plan.children) BuildObject(engine, child, &object.transform(), pending);
    return object;
}

}  // namespace

std::vector<SceneObject*> ScenePlan::Build(Engine& engine, Transform* parent) const {
    std::vector<SceneObject*> roots;
    std::vector<PendingFields> pending;
    roots.reserve(roots_.size());
    for (const ObjectPlan& plan : roots_) roots.push_back(&BuildObject(engine, plan, parent, pending));
    ApplyFields(pending, 0, BuiltTree(roots));
    return roots;
}

}  // namespace platform
