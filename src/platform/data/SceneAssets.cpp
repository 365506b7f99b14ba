/*
 * Turns the JSON text of scenes and templates into checked plans that describe objects without
 * building them. SceneAssets finds the text and hands it to ParseWith, which parses it and runs a
 * new FileReader over the tree. The reader descends recursively, carrying the parent's world
 * matrix down and adding to one running total, and it loads templates through the same SceneAssets
 * as it meets their names. Parsed templates are kept in templates_, while loading_ holds the names
 * still being read so that a cycle is refused. References are collected during the descent and
 * checked after it, since a path may name an object further on in the file. The first error ends
 * the reading and comes back as text in the ReadResult.
 */
#include "platform/data/SceneAssets.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/data/ComponentRegistry.h"
#include "platform/data/DecodeContext.h"
#include "platform/data/FieldCodec.h"
#include "platform/math/Mat4.h"
#include "platform/scene/Component.h"

namespace platform {

namespace {

using Json = nlohmann::ordered_json;

// A file's root objects have depth 0, so depths 0 to 31 are accepted and an object at depth 32 is
// refused. A template file starts again at 0, so its own nesting does not add to that of the file
// using it.
constexpr int kMaxDepth = 32;                       // nesting of children
constexpr long long kMaxGeneratedPerEntry = BuildTotals::kMaxFillPoints; // grid points one fill may cover

// A resolver for plain values read at parse time (transforms, generator parameters).
class NoReferences final : public Resolver {
public:
    // Null is enough here because ReadValue is used for numbers, text, flags and vectors, which
    // have no object to look up.
    SceneObject* Object(const ReferenceSlot&) const override { return nullptr; }
    Component* ComponentOf(const ReferenceSlot&) const override { return nullptr; }
};

bool OnSegment(const Vec2& p, const Vec2& a, const Vec2& b) {
    // The cross product is zero when p lies on the line through a and b, and is computed in double
    // to lose less precision. For a = (0, 0), b = (4, 2), p = (2, 1) it is 4 * 1 - 2 * 2 = 0. The
    // point (6, 3) also gives 0, so the bounding box test below is needed to reject points beyond
    // the ends.
    const double cross = static_cast<double>(b.x - a.x) * (p.y - a.y) - static_cast<double>(b.y - a.y) * (p.x - a.x);
    if (std::abs(cross) > 1e-6) return false;
    return p.x >= std::min(a.x, b.x) - 1e-6f && p.x <= std::max(a.x, b.x) + 1e-6f && p.y >= std::min(a.y, b.y) - 1e-6f &&
           p.y <= std::max(a.y, b.y) + 1e-6f;
}

// Inside or on the outline (x, z as x, y).
bool InsideOrOn(const Vec2& p, const std::vector<Vec2>& polygon) {
    // Even-odd rule: a ray from p towards +x flips the flag at each edge it crosses. In the square
    // (0, 0), (4, 0), (4, 4), (0, 4) the point (2, 1) crosses the edge at x = 4 but not the one at
    // x = 0, so one flip leaves it inside.
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vec2& a = polygon[i];
        const Vec2& b = polygon[j];
        // Tested before the crossing, because the crossing rule alone would count points on some
        // edges as inside and on others as outside.
        if (OnSegment(p, a, b)) return true;
        // Comparing both ends with the same strict > counts a corner shared by two edges
        // consistently, and it rejects horizontal edges, so b.y - a.y is not zero in the division.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

// Appends v as a stream prints a float (six significant digits), without building a stream: fills name
// thousands of instances, most of them at whole numbers, which that prints as integers.
void AppendNumber(std::string& out, const float v) {
    char text[32];
    // From 999999.5 upwards %g rounds to six digits and prints "1e+06", so those values must take
    // the slow path. So must negative zero, which %g prints as "-0" but a long would print as "0".
    // NaN and infinity fail the first comparison and never reach the cast.
    if (std::abs(v) < 999999.5f && v == std::trunc(v) && !(v == 0.0f && std::signbit(v))) {
        out.append(text, std::to_chars(text, text + sizeof text, static_cast<long>(v)).ptr);
        return;
    }
    // The browser build's C++ library has no floating-point to_chars; %g is the stream's default format.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    out += text;
}

std::string FormatNumber(const float v) {
    std::string text;
    AppendNumber(text, v);
    return text;
}

// A fill instance's name: "Block (3, -2)".
std::string FillName(const std::string& name, const Vec2& p) {
    std::string out;
    out.reserve(name.size() + 16);
    out += name;
    out += " (";
    AppendNumber(out, p.x);
    out += ", ";
    AppendNumber(out, p.y);
    out += ')';
    return out;
}

}  // namespace

// Reads one file into plans; implements what field readers may ask (DecodeContext).
class FileReader final : public DecodeContext {
public:
    FileReader(SceneAssets& assets, std::string label) : assets_(assets), label_(std::move(label)) {}

    // Keeps the first message, since later ones are often consequences of it. The root has an
    // empty pointer and is shown as "/", as in "scenes/a.json: /: missing "objects"".
    void Fail(const DataNode& at, const std::string_view reason) override {
        if (error_.empty()) error_ = label_ + ": " + (at.Pointer().empty() ? "/" : at.Pointer()) + ": " + std::string(reason);
    }
    bool Failed() const override { return !error_.empty(); }
    const std::string& Error() const { return error_; }

    // Checks what can be known at once: the form of the path, the component type and whether that
    // type passes the filter. Whether the path leads anywhere is left to CheckReferences. A null
    // filter means no component test is made.
    std::shared_ptr<const ReferenceSlot> Refer(const DataNode& path, const std::optional<DataNode>& component,
                                               const ComponentFilter filter) override {
        if (!path.IsString() || path.AsString().empty()) {
            Fail(path, "expected an object path");
            return nullptr;
        }
        auto slot = std::make_shared<ReferenceSlot>();
        slot->path = path.AsString();
        slot->pointer = path.Pointer();
        slot->filter = filter;
        if (component) {
            slot->component = component->IsString() ? ComponentRegistry::Instance().Find(component->AsString()) : nullptr;
            if (!slot->component) {
                Fail(*component, "unknown component type");
                return nullptr;
            }
            if (filter && !filter(slot->component->Prototype())) {
                Fail(*component, "\"" + slot->component->Name() + "\" does not fit this reference");
                return nullptr;
            }
        }
        // The caller and slots_ share the same slot, so the one checked at the end of the file is
        // the one the decoded field will use.
        slots_.push_back(slot);
        return slot;
    }

    std::shared_ptr<const Prefab> Template(const DataNode& at) override { return TemplateOf(at); }

    std::shared_ptr<const Material> MaterialNamed(const DataNode& at) override {
        if (!at.IsString() || !SceneAssets::IsPlainName(at.AsString())) {
            Fail(at, "expected a material name (letters, digits, '_' and '-')");
            return nullptr;
        }
        std::string error;
        MaterialRef material = assets_.materials_.Get(at.AsString(), &error);
        // The material library's message is taken as it is, without this file's label, and only if
        // no earlier error is recorded.
        if (!material && error_.empty()) error_ = error;
        return material;
    }

    std::shared_ptr<const JsonPrefab> TemplateOf(const DataNode& at) {
        if (!at.IsString() || !SceneAssets::IsPlainName(at.AsString())) {
            Fail(at, "expected a template name (letters, digits, '_' and '-')");
            return nullptr;
        }
        // This may parse another file with a reader of its own, in the middle of reading this one.
        // Its error already carries the label of the template's file, so none is added.
        ReadResult<JsonPrefab> loaded = assets_.LoadTemplate(at.AsString());
        if (!loaded.value && error_.empty()) error_ = loaded.error;
        return loaded.value;
    }

    // A scene file: {"objects": [...]}.
    std::shared_ptr<const ScenePlan> ReadSceneFile(const std::string& name, const DataNode& root) {
        if (!root.IsObject()) return FailNull(root, "expected an object");
        if (!OnlyKeys(root, {"objects"})) return nullptr;
        const std::optional<DataNode> objects = root.Member("objects");
        if (!objects) return FailNull(root, "missing \"objects\"");
        std::vector<ObjectPlan> roots;
        // CheckReferences must come second: it searches the finished tree, and slots_ is complete
        // only when all entries are read.
        if (!ReadEntries(*objects, roots, 0, Mat4::Identity()) || !CheckReferences(roots)) return nullptr;
        return std::make_shared<ScenePlan>(name, std::move(roots), totals_);
    }

    // A template file: one object entry.
    std::shared_ptr<const ScenePlan> ReadTemplateFile(const std::string& name, const DataNode& root) {
        // The root goes into a vector of one so that reference paths work as in a scene: they
        // begin with the root's name. Reading it through ReadObject also means that a generator
        // cannot be a template's root, as "generate" is an unknown key there.
        std::vector<ObjectPlan> roots(1);
        if (!ReadObject(root, roots[0], 0, Mat4::Identity()) || !CheckReferences(roots)) return nullptr;
        return std::make_shared<ScenePlan>(name, std::move(roots), totals_);
    }

private:
    bool Refuse(const DataNode& at, const std::string_view reason) {
        Fail(at, reason);
        return false;
    }

    // Returning nullptr_t lets one helper serve functions that return shared pointers to different
    // types.
    std::nullptr_t FailNull(const DataNode& at, const std::string_view reason) {
        Fail(at, reason);
        return nullptr;
    }

    bool OnlyKeys(const DataNode& node, std::initializer_list<std::string_view> allowed) {
        for (const std::string& key : node.Keys())
            if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
                Fail(*node.Member(key), "unknown key \"" + key + "\"");
                return false;
            }
        return true;
    }

    template <class T>
    bool ReadValue(const DataNode& node, T& out) {
        // Decoding and applying normally happen at different times; here the decoder runs at once,
        // so T must be a type whose decoder does not need the resolver.
        const Decoder<T> decoder = FieldCodec<T>::Decode(node, *this);
        if (!decoder) return false;
        out = decoder(NoReferences());
        return true;
    }

    template <class T>
    bool ReadOptional(const DataNode& parent, const char* key, std::optional<T>& out) {
        const std::optional<DataNode> node = parent.Member(key);
        // A missing member succeeds and leaves out empty, so later code can tell "not given" from
        // a given value that equals the default. False means that the member is there but could
        // not be read.
        if (!node) return true;
        T value{};
        if (!ReadValue(*node, value)) return false;
        out = std::move(value);
        return true;
    }

    // An array of object entries and generators, under a parent that stands at `parent` in the world.
    bool ReadEntries(const DataNode& array, std::vector<ObjectPlan>& out, const int depth, const Mat4& parent) {
        if (!array.IsArray()) return Refuse(array, "expected an array");
        for (std::size_t i = 0; i < array.Size(); ++i) {
            const DataNode entry = array.At(i);
            // One generator entry can append many plans, or none, so indexes in out do not match
            // indexes in the array.
            if (entry.IsObject() && entry.Member("generate")) {
                if (!ReadGenerator(entry, out, parent)) return false;
                continue;
            }
            // The plan is created in place and filled through a reference. Nested entries go into
            // plan.children, not into out, so out does not grow and the reference stays valid
            // during the recursion.
            out.emplace_back();
            if (!ReadObject(entry, out.back(), depth, parent)) return false;
        }
        return true;
    }

    // Fills one plan. The order matters: the template supplies the default name, the transform
    // must be known before the world matrix, and that matrix is needed before the children are
    // read.
    bool ReadObject(const DataNode& node, ObjectPlan& plan, const int depth, const Mat4& parent) {
        if (depth >= kMaxDepth) return Refuse(node, "objects nested too deep");
        if (!node.IsObject()) return Refuse(node, "expected an object");
        if (const std::optional<DataNode> t = node.Member("template")) {
            if (!OnlyKeys(node, {"template", "name", "tag", "layer", "active", "transform", "components"})) return false;
            plan.instanceOf = TemplateOf(*t);
            // An instance adds its template's whole tree to the totals, while a plain object adds
            // one. Both are counted before their contents are read, so an oversized file stops
            // early.
            if (!plan.instanceOf || !Count(node, InstanceTotals(plan.instanceOf.get(), 0))) return false;
            plan.name = plan.instanceOf->Root().name;
            if (!ReadOverrides(node, plan)) return false;
        } else if (!OnlyKeys(node, {"name", "tag", "layer", "active", "transform", "components", "children"}) ||
                   !Count(node, BuildTotals{1, 0})) {
            return false;
        }
        if (const std::optional<DataNode> name = node.Member("name")) {
            if (!ReadValue(*name, plan.name)) return false;
            // FindPath splits paths at '/' and compares whole names, so a name holding a '/' could
            // not be reached.
            if (plan.name.empty() || plan.name.find('/') != std::string::npos)
                return Refuse(*name, "a name is not empty and holds no '/'");
        } else if (!plan.instanceOf) {
            return Refuse(node, "missing \"name\"");
        }
        if (!ReadOptional(node, "active", plan.active)) return false;
        if (!ReadTag(node, plan) || !ReadLayer(node, plan) || !ReadTransform(node, plan)) return false;
        const Mat4 world = parent * LocalMatrix(plan);
        if (!PlacedInWorld(node, plan, world)) return false;
        // An instance's "components" were already read as overrides above, so reading them here
        // would add them a second time as new components.
        if (const std::optional<DataNode> components = node.Member("components"); components && !plan.instanceOf) {
            if (!components->IsArray()) return Refuse(*components, "expected an array");
            for (std::size_t i = 0; i < components->Size(); ++i) {
                plan.components.emplace_back();
                if (!ReadComponent(components->At(i), plan.components.back())) return false;
            }
        }
        // Instances have no "children" at this point, because the list of allowed keys for them
        // leaves it out.
        if (const std::optional<DataNode> children = node.Member("children"))
            if (!ReadEntries(*children, plan.children, depth + 1, world)) return false;
        return true;
    }

    // The pose an object is built with: its own values, else its template root's, else the identity.
    static Mat4 LocalMatrix(const ObjectPlan& plan) {
        // Position, rotation and scale are inherited separately, each as a whole vector. If an
        // instance gives only a position, its template's root only a scale, and that root is
        // itself an instance of a template with a rotation, the pose combines all three.
        const ObjectPlan* from = &plan;
        std::optional<Vec3> position = plan.position, rotation = plan.rotation, scale = plan.scale;
        // The chain of templates is finite because ParseTemplate refuses a template that contains
        // itself.
        while (from->instanceOf && !(position && rotation && scale)) {
            from = &from->instanceOf->Root();
            if (!position) position = from->position;
            if (!rotation) rotation = from->rotation;
            if (!scale) scale = from->scale;
        }
        return Mat4::TRS(position.value_or(Vec3::Zero()), Quat::Euler(rotation.value_or(Vec3::Zero())),
                         scale.value_or(Vec3::One()));
    }

    // The object standing at `world` and, for a template instance, every object of the template's tree
    // below it lie inside the world a file may build in; refused at `at` otherwise.
    bool PlacedInWorld(const DataNode& at, const ObjectPlan& plan, const Mat4& world) {
        if (!InWorld(at, world)) return false;
        if (!plan.instanceOf) return true;  // its own children are read, and checked, after it
        for (const ObjectPlan& child : plan.TreeChildren())
            if (!PlacedInWorld(at, child, world * LocalMatrix(child))) return false;
        return true;
    }

    bool InWorld(const DataNode& at, const Mat4& world) {
        // Elements 12 to 14 hold the matrix's translation, which is the object's origin in the
        // world. The limit concerns this point and not the extent of what is drawn or collides
        // around it.
        const Vec3 p{world.m[12], world.m[13], world.m[14]};
        const auto inside = [](const float c) { return std::abs(c) <= kMaxWorldCoordinate; };  // NaN is not
        if (inside(p.x) && inside(p.y) && inside(p.z)) return true;
        return Refuse(at, "expected a position from " + FormatBound(-kMaxWorldCoordinate) + " to " +
                              FormatBound(kMaxWorldCoordinate) + " on each axis (an object would stand at " +
                              FormatNumber(p.x) + ", " + FormatNumber(p.y) + ", " + FormatNumber(p.z) + ")");
    }

    // An instance's "components": values for components its template's root already carries.
    bool ReadOverrides(const DataNode& node, ObjectPlan& plan) {
        const std::optional<DataNode> components = node.Member("components");
        if (!components) return true;
        if (!components->IsArray()) return Refuse(*components, "expected an array");
        const std::vector<ComponentPlan>& carried = plan.instanceOf->Root().TreeComponents();
        for (std::size_t i = 0; i < components->Size(); ++i) {
            ComponentPlan& c = plan.overrides.emplace_back();
            if (!ReadComponent(components->At(i), c)) return false;
            // Overrides are matched to the template's components by type. The component is decoded
            // first, so an error in one of its fields is reported before a missing type, and its
            // "component" member is known to exist for the message.
            if (std::none_of(carried.begin(), carried.end(), [&](const ComponentPlan& t) { return t.type == c.type; }))
                return Refuse(*components->At(i).Member("component"),
                              "the template \"" + plan.instanceOf->Name() + "\" has no \"" + c.type->Name() +
                                  "\" on its root");
        }
        return true;
    }

    bool ReadTag(const DataNode& node, ObjectPlan& plan) {
        if (!ReadOptional(node, "tag", plan.tag)) return false;
        const auto& tags = assets_.settings_.tags;
        if (plan.tag && std::find(tags.begin(), tags.end(), *plan.tag) == tags.end())
            return Refuse(*node.Member("tag"), "unknown tag \"" + *plan.tag + "\"");
        return true;
    }

    bool ReadLayer(const DataNode& node, ObjectPlan& plan) {
        std::optional<std::string> layer;
        if (!ReadOptional(node, "layer", layer)) return false;
        if (!layer) return true;
        // The plan stores the number, not the name; a negative result stands for a name the
        // settings do not know.
        const int number = assets_.settings_.NameToLayer(*layer);
        if (number < 0) return Refuse(*node.Member("layer"), "unknown layer \"" + *layer + "\"");
        plan.layer = number;
        return true;
    }

    bool ReadTransform(const DataNode& node, ObjectPlan& plan) {
        const std::optional<DataNode> t = node.Member("transform");
        // Without a transform all three parts stay empty, and LocalMatrix then takes them from the
        // template or the defaults.
        if (!t) return true;
        if (!t->IsObject()) return Refuse(*t, "expected an object");
        return OnlyKeys(*t, {"position", "rotation", "scale"}) && ReadOptional(*t, "position", plan.position) &&
               ReadOptional(*t, "rotation", plan.rotation) && ReadOptional(*t, "scale", plan.scale);
    }

    // {"component": "TypeName", "enabled": bool, field: value, ...}
    bool ReadComponent(const DataNode& node, ComponentPlan& plan) {
        if (!node.IsObject()) return Refuse(node, "expected an object");
        const std::optional<DataNode> typeNode = node.Member("component");
        if (!typeNode) return Refuse(node, "missing \"component\"");
        plan.type = typeNode->IsString() ? ComponentRegistry::Instance().Find(typeNode->AsString()) : nullptr;
        if (!plan.type) return Refuse(*typeNode, "unknown component type");
        for (const std::string& key : node.Keys()) {
            const DataNode value = *node.Member(key);
            if (key == "component") continue;
            if (key == "enabled") {
                if (!ReadValue(value, plan.enabled)) return false;
                // Records that the file set the value, which the bool alone cannot show when it
                // equals its default.
                plan.enabledGiven = true;
                continue;
            }
            const FieldInfo* field = plan.type->FindField(key);
            if (!field) return Refuse(value, "\"" + plan.type->Name() + "\" has no field \"" + key + "\"");
            // Decoding checks the value now but returns a function to run on the component later.
            // Passing this reader as the context is what brings references inside fields into
            // slots_.
            FieldApplier apply = field->decode(value, *this);
            if (!apply) {
                // A decoder may return nothing without calling Fail. This gives such a refusal a
                // message and a place, and keeps a more precise one if there is one.
                if (!Failed()) Fail(value, "refused value");
                return false;
            }
            plan.fields.push_back(std::move(apply));
        }
        return true;
    }

    // {"generate": "fillPolygon" | "corners", "template": T, "polygon": [[x, z], ...], "y": h, "name": N}
    bool ReadGenerator(const DataNode& node, std::vector<ObjectPlan>& out, const Mat4& parent) {
        if (!OnlyKeys(node, {"generate", "template", "polygon", "y", "name"})) return false;
        std::string kind;
        if (!ReadValue(*node.Member("generate"), kind)) return false;
        if (kind != "fillPolygon" && kind != "corners")
            return Refuse(*node.Member("generate"), "expected \"fillPolygon\" or \"corners\"");
        std::shared_ptr<const JsonPrefab> prefab;
        if (const std::optional<DataNode> t = node.Member("template")) {
            prefab = TemplateOf(*t);
            if (!prefab) return false;
        } else if (kind == "fillPolygon") {
            return Refuse(node, "missing \"template\"");
        }
        const std::optional<DataNode> polygonNode = node.Member("polygon");
        if (!polygonNode) return Refuse(node, "missing \"polygon\"");
        std::vector<Vec2> polygon;
        if (!ReadValue(*polygonNode, polygon)) return false;
        if (polygon.size() < 3) return Refuse(*polygonNode, "a polygon has at least 3 points");
        float y = 0.0f;
        if (const std::optional<DataNode> yNode = node.Member("y"); yNode && !ReadValue(*yNode, y)) return false;
        // "corners" works without a template and then makes empty objects, named "Corner 0",
        // "Corner 1" and so on unless the entry gives a name.
        std::string name = prefab ? prefab->Root().name : "Corner";
        if (const std::optional<DataNode> n = node.Member("name")) {
            if (!ReadValue(*n, name)) return false;
            if (name.empty() || name.find('/') != std::string::npos)
                return Refuse(*n, "a name is not empty and holds no '/'");
        }
        // Where an instance stands is affine in its point, so what stands at the polygon's corners bounds
        // what stands anywhere inside it.
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            // A temporary plan with the same template and position as a generated instance, so
            // LocalMatrix adds the template root's rotation and scale just as it would for the
            // real one.
            ObjectPlan corner;
            corner.instanceOf = prefab;
            corner.position = Vec3{polygon[i].x, y, polygon[i].y};
            if (!PlacedInWorld(polygonNode->At(i), corner, parent * LocalMatrix(corner))) return false;
        }
        // Only the position is set, so it replaces the template root's position while rotation and
        // scale are still inherited.
        const auto place = [&](std::string instanceName, const Vec3& position) {
            ObjectPlan& plan = out.emplace_back();
            plan.name = std::move(instanceName);
            plan.instanceOf = prefab;
            plan.position = position;
        };
        if (kind == "corners") {
            const auto n = static_cast<std::int64_t>(polygon.size());
            // Corners add no fill points of their own, only those inside the template. Four
            // corners with a template of 3 objects add 12 objects.
            const BuildTotals each = InstanceTotals(prefab.get(), 0);
            if (!Count(*polygonNode, BuildTotals{each.objects * n, each.fillPoints * n})) return false;
            for (std::size_t i = 0; i < polygon.size(); ++i)
                place(name + " " + std::to_string(i), Vec3{polygon[i].x, y, polygon[i].y});
            return true;
        }
        // The polygon's second coordinate is the world's z, so p.y is compared with minZ and maxZ
        // here and the height comes from the separate y.
        float minX = polygon[0].x, maxX = minX, minZ = polygon[0].y, maxZ = minZ;
        for (const Vec2& p : polygon) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minZ = std::min(minZ, p.y), maxZ = std::max(maxZ, p.y);
        }
        // Whole-number grid lines inside the bounding box. For x from 0.5 to 3 this gives x0 = 1
        // and x1 = 3, so three columns. The slack of 1e-4 keeps a line that rounding has moved
        // just outside; it only widens the candidates, and InsideOrOn still decides.
        const double x0 = std::ceil(minX - 1e-4), x1 = std::floor(maxX + 1e-4);
        const double z0 = std::ceil(minZ - 1e-4), z1 = std::floor(maxZ + 1e-4);
        // Bounds the work of the loops below, so it measures the whole box, including points the
        // polygon leaves out. The product is in double and cannot wrap for a huge polygon. A box
        // from 0.2 to 0.8 gives x0 = 1 and x1 = 0, hence zero columns and a fill that succeeds
        // with no instances.
        if ((x1 - x0 + 1) * (z1 - z0 + 1) > static_cast<double>(kMaxGeneratedPerEntry))
            return Refuse(*polygonNode, "the polygon covers too many grid points");
        std::vector<Vec2> points;
        for (double z = z0; z <= z1; ++z)
            for (double x = x0; x <= x1; ++x) {
                // std::ceil(-0.3) is negative zero, and AppendNumber keeps its sign; adding +0.0f
                // turns it into plain zero.
                const Vec2 p{static_cast<float>(x) + 0.0f, static_cast<float>(z) + 0.0f};  // no "-0" in names
                if (InsideOrOn(p, polygon)) points.push_back(p);
            }
        // Counted before any is placed, so a refused fill allocates nothing.
        const BuildTotals each = InstanceTotals(prefab.get(), 1);
        const auto n = static_cast<std::int64_t>(points.size());
        if (!Count(*polygonNode, BuildTotals{each.objects * n, each.fillPoints * n})) return false;
        // Several generators can append to the same list. Reserving exactly what is wanted each
        // time would move all earlier plans for every generator, so the capacity at least doubles.
        if (const std::size_t wanted = out.size() + points.size(); out.capacity() < wanted)
            out.reserve(std::max(wanted, 2 * out.capacity()));  // growing as push_back would, once
        for (const Vec2& p : points) place(FillName(name, p), Vec3{p.x, y, p.y});
        return true;
    }

    // What one instance builds: its template's tree (or one empty object), plus its own fill point.
    static BuildTotals InstanceTotals(const JsonPrefab* prefab, const std::int64_t fillPoints) {
        const BuildTotals tree = prefab ? prefab->Totals() : BuildTotals{1, 0};
        return {tree.objects, tree.fillPoints + fillPoints};
    }

    // Adds to what the file builds; refuses at `at` past a limit.
    bool Count(const DataNode& at, const BuildTotals& more) {
        // The totals cover the whole file and are handed to its ScenePlan. They are raised before
        // the test and not lowered on refusal, which is fine because a refusal ends the reading.
        totals_.objects += more.objects;
        totals_.fillPoints += more.fillPoints;
        if (totals_.fillPoints > BuildTotals::kMaxFillPoints)
            return Refuse(at, "the fills of this file make more than " + std::to_string(BuildTotals::kMaxFillPoints) +
                                  " grid points (those of its templates included)");
        if (totals_.objects > BuildTotals::kMaxObjects)
            return Refuse(at, "this file builds more than " + std::to_string(BuildTotals::kMaxObjects) +
                                  " objects (those of its templates included)");
        return true;
    }

    // Every reference names exactly one object of the file and, for components, one that fits.
    bool CheckReferences(const std::vector<ObjectPlan>& roots) {
        for (const auto& slot : slots_) {
            const ObjectPlan* target = nullptr;
            if (!FindPath(roots, slot->path, target, *slot)) return false;
            // Without a filter the slot refers to an object, so finding the path is enough.
            if (!slot->filter) continue;
            bool fits = false;
            // The filter is asked about the type's prototype, as no real component exists yet. If
            // the slot names a type, that type must match as well; otherwise one fitting component
            // of any type will do.
            for (const ComponentPlan& c : target->TreeComponents())
                if ((!slot->component || c.type == slot->component) && slot->filter(c.type->Prototype())) fits = true;
            if (!fits) {
                const std::string wanted = slot->component ? "no component \"" + slot->component->Name() + "\""
                                                           : "no component of the field's type";
                FailAt(*slot, "\"" + slot->path + "\" has " + wanted);
                return false;
            }
        }
        return true;
    }

    bool FindPath(const std::vector<ObjectPlan>& roots, const std::string& path, const ObjectPlan*& found,
                  const ReferenceSlot& slot) {
        // Walks down one name at a time. For "Door/Handle" the first round looks for "Door" among
        // the roots, then level becomes that object's children and start becomes 5, and the second
        // round finds "Handle" and stops. An empty step, as in "Door//Handle", matches nothing
        // because names are never empty.
        const std::vector<ObjectPlan>* level = &roots;
        std::size_t start = 0;
        while (true) {
            const std::size_t slash = path.find('/', start);
            const std::string head = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            const ObjectPlan* match = nullptr;
            for (const ObjectPlan& candidate : *level) {
                if (candidate.name != head) continue;
                // The search goes on after a match to notice a second one. Siblings may share a
                // name as long as no reference path passes through it.
                if (match) {
                    FailAt(slot, "the path \"" + path + "\" names more than one object");
                    return false;
                }
                match = &candidate;
            }
            if (!match) {
                FailAt(slot, "no object at path \"" + path + "\"");
                return false;
            }
            if (slash == std::string::npos) {
                found = match;
                return true;
            }
            // TreeChildren rather than the children member, since an instance has no children of
            // its own in the file and the path must be able to continue into its template.
            level = &match->TreeChildren();
            start = slash + 1;
        }
    }

    void FailAt(const ReferenceSlot& slot, const std::string& reason) {
        // The slot carries the pointer text because the node it was read from is no longer at hand
        // when references are checked.
        if (error_.empty()) error_ = label_ + ": " + slot.pointer + ": " + reason;
    }

    SceneAssets& assets_;
    std::string label_;
    std::string error_;
    // In the order the references were read, so the first broken one in that order is the one
    // reported.
    std::vector<std::shared_ptr<ReferenceSlot>> slots_;
    BuildTotals totals_;
};

namespace {

template <class T, class Read>
ReadResult<T> ParseWith(SceneAssets& assets, const std::string& label, const std::string_view text, Read read) {
    // DataNode points into this tree, which ends with the call, so the value returned by read must
    // not hold on to a node.
    Json json;
    try {
        // The parse_error handler has to precede the general one, its base class, or the byte
        // position would be lost.
        json = Json::parse(text);
    } catch (const Json::parse_error& e) {
        return {nullptr, label + ": /: malformed JSON at byte " + std::to_string(e.byte)};
    } catch (const Json::exception&) {
        return {nullptr, label + ": /: malformed JSON"};
    }
    FileReader reader(assets, label);
    std::shared_ptr<const T> value = read(reader, DataNode(&json, ""));
    if (!value) return {nullptr, reader.Failed() ? reader.Error() : label + ": /: refused"};
    return {std::move(value), ""};
}

}  // namespace

// materials_ is built from folder_ because the parameter has been moved from by then. This relies
// on folder_ being declared before materials_ in the class.
SceneAssets::SceneAssets(std::filesystem::path folder, const ProjectSettings& settings)
    : folder_(std::move(folder)), settings_(settings), materials_(folder_ / "materials") {}

bool SceneAssets::IsPlainName(const std::string_view name) {
    // The names become file names, and with neither '.' nor '/' allowed they cannot lead out of
    // the folder they are joined to.
    if (name.empty() || name.size() > 128) return false;
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

ReadResult<ScenePlan> SceneAssets::ReadScene(const std::string& name) {
    const std::string label = "scenes/" + name + ".json";
    // Checked before the name is joined to a path. Scenes are not cached, so each call reads the
    // file again.
    if (!IsPlainName(name)) return {nullptr, label + ": /: a scene name holds only letters, digits, '_' and '-'"};
    std::string text;
    if (!ReadTextFile(folder_ / "scenes" / (name + ".json"), text)) return {nullptr, label + ": /: cannot read the file"};
    return ParseScene(name, text);
}

ReadResult<ScenePlan> SceneAssets::ParseScene(const std::string& name, const std::string_view text) {
    return ParseWith<ScenePlan>(*this, "scenes/" + name + ".json", text, [&](FileReader& reader, const DataNode& root) {
        return reader.ReadSceneFile(name, root);
    });
}

ReadResult<JsonPrefab> SceneAssets::LoadTemplate(const std::string& name) {
    const std::string label = "templates/" + name + ".json";
    // Every instance of a template shares one prefab. Failures are not stored, so a template that
    // could not be read is tried again at the next request.
    if (const auto it = templates_.find(name); it != templates_.end()) return {it->second, ""};
    if (!IsPlainName(name)) return {nullptr, label + ": /: a template name holds only letters, digits, '_' and '-'"};
    std::string text;
    if (!ReadTextFile(folder_ / "templates" / (name + ".json"), text)) return {nullptr, label + ": /: cannot read the file"};
    return ParseTemplate(name, text);
}

ReadResult<JsonPrefab> SceneAssets::ParseTemplate(const std::string& name, const std::string_view text) {
    const std::string label = "templates/" + name + ".json";
    // If A contains B and B contains A, loading_ holds both names when A is requested again, and
    // the call ends here instead of recursing forever. The cache cannot catch this, as A enters it
    // only once it is complete.
    if (loading_.contains(name)) return {nullptr, label + ": /: the template contains itself"};
    loading_.insert(name);
    ReadResult<ScenePlan> plan = ParseWith<ScenePlan>(*this, label, text, [&](FileReader& reader, const DataNode& root) {
        return reader.ReadTemplateFile(name, root);
    });
    // Removed on success and failure alike; a name left behind would make a later attempt report a
    // cycle that does not exist.
    loading_.erase(name);
    if (!plan.value) return {nullptr, plan.error};
    auto prefab = std::make_shared<const JsonPrefab>(name, plan.value);
    // Parsing a name again replaces the cached prefab, while plans made earlier keep the old one
    // through their own shared pointers.
    templates_[name] = prefab;
    return {prefab, ""};
}

bool ReadTextFile(const std::filesystem::path& path, std::string& out) {
    std::error_code ec;
    // The error_code overload reports a missing path as false instead of throwing, and folders are
    // refused before a stream is opened on them.
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    // Binary mode keeps line endings as they are, so the byte position in a JSON error matches the
    // file.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    // An empty file sets the fail bit of buffer, not of in, so it yields an empty text that the
    // JSON parser then refuses.
    buffer << in.rdbuf();
    out = buffer.str();
    return static_cast<bool>(in) || in.eof();
}

}  // namespace platform
