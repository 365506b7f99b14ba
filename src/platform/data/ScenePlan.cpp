#include "platform/data/ScenePlan.h"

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
    explicit BuiltTree(const std::vector<SceneObject*>& roots) : roots_(roots) {}

    SceneObject* Object(const ReferenceSlot& slot) const override {
        const std::size_t slash = slot.path.find('/');
        const std::string head = slot.path.substr(0, slash);
        for (SceneObject* root : roots_) {
            if (root->Name() != head) continue;
            if (slash == std::string::npos) return root;
            Transform* found = root->transform().Find(slot.path.substr(slash + 1));
            return found ? &found->gameObject() : nullptr;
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
    const std::vector<SceneObject*>& roots_;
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

SceneObject& BuildObject(Engine& engine, const ObjectPlan& plan, Transform* parent, std::vector<PendingFields>& pending) {
    if (plan.instanceOf) {
        SceneObject& instance = plan.instanceOf->Build(engine, parent);
        instance.SetName(plan.name);
        ApplyPose(plan, instance);
        for (const ComponentPlan& c : plan.overrides) ApplyOverride(instance, c, pending);
        return instance;
    }
    SceneObject& object = engine.CreateObject(plan.name, parent);
    ApplyPose(plan, object);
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
    const BuiltTree tree(roots);
    for (const PendingFields& p : pending)
        for (const FieldApplier& apply : p.plan->fields) apply(*p.component, tree);
    return roots;
}

}  // namespace platform
