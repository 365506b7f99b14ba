#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/ComponentType.h"
#include "platform/math/Vec3.h"

namespace platform {

class Engine;
class JsonPrefab;
class SceneObject;
class Transform;

// A component as read from a file: its type, enabled flag and field setters in file order.
struct ComponentPlan {
    const ComponentType* type = nullptr;
    bool enabled = true;
    bool enabledGiven = false;  // the file wrote "enabled"; an override leaves the flag alone otherwise
    std::vector<FieldApplier> fields;
};

// An object as read from a file, checked and ready to build. An instance of a template builds the
// template's tree and then applies the values given here (name, tag, layer, active, pose, and field
// values for components of the template's root, whose references resolve in the instance's file).
struct ObjectPlan {
    std::string name;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<Vec3> position;  // local
    std::optional<Vec3> rotation;  // local euler degrees
    std::optional<Vec3> scale;     // local
    std::vector<ComponentPlan> components;
    std::vector<ComponentPlan> overrides;  // a template instance's own values for its root's components
    std::vector<ObjectPlan> children;
    std::shared_ptr<const JsonPrefab> instanceOf;  // set for template instances

    const std::vector<ObjectPlan>& TreeChildren() const;      // a template instance's are its template's
    const std::vector<ComponentPlan>& TreeComponents() const; // likewise
};

// What building a file makes, the trees of its template instances included. Both are bounded when the
// file is read, so that a few small files cannot ask for millions of objects (a template of copies of
// a template of copies...).
struct BuildTotals {
    static constexpr std::int64_t kMaxObjects = 1 << 20;       // objects one file builds
    static constexpr std::int64_t kMaxFillPoints = 1 << 18;    // grid points of all its fills (512 x 512)
    std::int64_t objects = 0;
    std::int64_t fillPoints = 0;
};

// Where a file may build: every object it makes, its template instances' trees included, stands within
// this many units of the origin on each axis (its world position as built at the origin). Boards up to
// 2048 units across, four times the widest fill, so that what walks a board's outline a cell at a time
// (the bot's view of it) stays small.
inline constexpr float kMaxWorldCoordinate = 1024.0f;

// A whole scene or template file, checked: building it cannot fail.
class ScenePlan {
public:
    ScenePlan(std::string name, std::vector<ObjectPlan> roots, const BuildTotals totals = {})
        : name_(std::move(name)), roots_(std::move(roots)), totals_(totals) {}

    const std::string& Name() const { return name_; }
    const std::vector<ObjectPlan>& Roots() const { return roots_; }
    const BuildTotals& Totals() const { return totals_; }  // what one Build makes

    // Builds every root under the parent, sets the fields and resolves the references into the new
    // tree. Call it inside Engine::Construct, so the creation calls wait for the finished tree.
    std::vector<SceneObject*> Build(Engine& engine, Transform* parent) const;

private:
    std::string name_;
    std::vector<ObjectPlan> roots_;
    BuildTotals totals_;
};

}  // namespace platform
