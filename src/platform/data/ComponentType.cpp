/*
 * Describes one component type and acts on that description: it builds components through the
 * factory, finds fields and methods by name and invokes methods. Lookups scan the vectors in
 * order, and the Add methods keep names unique in them. Call binds and runs a method in one go,
 * with a context and a resolver that supply nothing from a file.
 */
#include "platform/data/ComponentType.h"

#include <algorithm>

#include "platform/scene/SceneObject.h"

namespace platform {

ComponentType::ComponentType(std::string name, Factory factory, const std::uint32_t hooks)
    : name_(std::move(name)), factory_(std::move(factory)), hooks_(hooks) {}

// Defined here because deleting the prototype needs the full Component, which the header only
// declares.
ComponentType::~ComponentType() = default;

Component& ComponentType::AddTo(SceneObject& object) const { return object.AddComponent(factory_(), hooks_, name_); }

// Built on the first request and then kept, so later calls return the same object.
const Component& ComponentType::Prototype() const {
    if (!prototype_) prototype_ = factory_();
    return *prototype_;
}

// The pointer leads into the vector, so a later AddField can invalidate it; the same holds for
// FindMethod and AddMethod.
const FieldInfo* ComponentType::FindField(const std::string_view name) const {
    const auto it = std::find_if(fields_.begin(), fields_.end(), [&](const FieldInfo& f) { return f.name == name; });
    return it == fields_.end() ? nullptr : &*it;
}

const MethodInfo* ComponentType::FindMethod(const std::string_view name) const {
    const auto it =
        std::find_if(methods_.begin(), methods_.end(), [&](const MethodInfo& m) { return m.name == name; });
    return it == methods_.end() ? nullptr : &*it;
}

namespace {

// A resolver for calls that carry no reference.
class NoReferences final : public Resolver {
public:
    SceneObject* Object(const ReferenceSlot&) const override { return nullptr; }
    Component* ComponentOf(const ReferenceSlot&) const override { return nullptr; }
};

// A context for binding a call without argument, which never reads anything.
class NoFile final : public DecodeContext {
public:
    // Only the fact of the failure is kept; the place and the reason are dropped.
    void Fail(const DataNode&, std::string_view) override { failed_ = true; }
    bool Failed() const override { return failed_; }
    std::shared_ptr<const ReferenceSlot> Refer(const DataNode&, const std::optional<DataNode>&,
                                               ComponentFilter) override {
        failed_ = true;
        return nullptr;
    }
    std::shared_ptr<const Prefab> Template(const DataNode&) override {
        failed_ = true;
        return nullptr;
    }

private:
    bool failed_ = false;
};

}  // namespace

bool ComponentType::Call(Component& target, const std::string_view method) const {
    const MethodInfo* info = FindMethod(method);
    // A method that wants an argument is refused just like an unknown one, as there is no value to
    // bind.
    if (!info || !info->argumentType.empty()) return false;
    NoFile context;
    const Decoder<MethodCall> call = info->bind(std::nullopt, context);
    // An empty decoder is how bind reports a refusal; calling it would throw.
    if (!call) return false;
    // Two steps: the resolver turns the decoder into a MethodCall, which then runs on the target.
    call(NoReferences())(target);
    return true;
}

void ComponentType::AddField(FieldInfo field) {
    // The old entry goes first and the new one is appended, so a replacement moves to the end: A,
    // B and then A again leaves B, A.
    std::erase_if(fields_, [&](const FieldInfo& f) { return f.name == field.name; });
    fields_.push_back(std::move(field));
}

void ComponentType::AddMethod(MethodInfo method) {
    std::erase_if(methods_, [&](const MethodInfo& m) { return m.name == method.name; });
    methods_.push_back(std::move(method));
}

}  // namespace platform
