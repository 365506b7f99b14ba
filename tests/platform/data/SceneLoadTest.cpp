/*
 * Loads scenes and templates from JSON files in a temporary folder into a live Engine and checks
 * the objects that result. The fixture opens the folder with the engine's SceneManager; a test
 * then writes its files, loads by index or name and finds objects by path. Sample, a component
 * with fields of many kinds, shows whether values and references arrive, and a shared journal
 * records the order of the creation hooks. Later tests cover generators, objects that survive a
 * load, and broken files, which must leave the running scene in place with a single warning.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/data/Registration.h"
#include "platform/data/SceneAssets.h"
#include "platform/data/TestAssets.h"
#include "platform/log/LogCapture.h"
#include "platform/scene/SceneManager.h"

namespace platform {
namespace {

enum class Side { Blue, Red };
BOARDCUT_ENUM_NAMES(Side, {Side::Blue, "Blue"}, {Side::Red, "Red"})

std::vector<std::string>& Journal() {
    // One journal for the whole process, shared by all tests, so it must be cleared before a test
    // relies on its contents.
    static std::vector<std::string> journal;
    return journal;
}

// A component with one field of every kind, noting what it saw at creation.
class Sample : public Component {
public:
    bool flag = false;
    // Not zero, so a test can tell a field the file left out (7) from one that was overwritten
    // with zero.
    int count = 7;
    float speed = 1.0f;
    std::string label;
    Vec2 size;
    Vec3 offset;
    Rgba colour;
    Side side = Side::Blue;
    std::vector<Vec3> points;
    std::array<int, 2> pair{};
    // References are written in the file as object paths. The fields below cover the forms they
    // can take: a Ref or a raw pointer, to an object, a transform or a component, alone or in a
    // list.
    Ref<SceneObject> target;
    Transform* anchor = nullptr;
    Ref<Sample> peer;
    Sample* rawPeer = nullptr;
    std::vector<Transform*> corners;
    // Filled from a template name rather than from an object in the scene.
    std::shared_ptr<const Prefab> spawn;
    Listeners onClick;
    int clicks = 0;
    int level = 0;
    bool peerSetAtAwake = false;

    void Awake() override {
        // Noted during Awake because a test can only look after the load, when a reference
        // resolved too late would look just the same.
        peerSetAtAwake = static_cast<bool>(peer);
        Journal().push_back(gameObject().Name() + ":Awake");
    }
    void OnEnable() override { Journal().push_back(gameObject().Name() + ":OnEnable"); }
    // Click and SetLevel are listener targets, one without an argument and one taking an integer.
    void Click() { ++clicks; }
    void SetLevel(const int value) { level = value; }
    // The prefix proves that the value came through this setter and was not written straight into
    // the field.
    void SetLabel(const std::string& text) { label = "set:" + text; }
};

// The strings are the keys used in the scene files. "label" is a Property and so goes through
// SetLabel, while the Field entries name the member itself.
BOARDCUT_REGISTER_COMPONENT(Sample, "Sample") {
    type.Field("flag", &Sample::flag)
        .Field("count", &Sample::count)
        .Field("speed", &Sample::speed)
        .Property("label", &Sample::SetLabel)
        .Field("size", &Sample::size)
        .Field("offset", &Sample::offset)
        .Field("colour", &Sample::colour)
        .Field("side", &Sample::side)
        .Field("points", &Sample::points)
        .Field("pair", &Sample::pair)
        .Field("target", &Sample::target)
        .Field("anchor", &Sample::anchor)
        .Field("peer", &Sample::peer)
        .Field("rawPeer", &Sample::rawPeer)
        .Field("corners", &Sample::corners)
        .Field("spawn", &Sample::spawn)
        .Field("onClick", &Sample::onClick)
        .Method("Click", &Sample::Click)
        .Method("SetLevel", &Sample::SetLevel);
}

// Has no fields; it stands in wherever a test needs a component that is not a Sample.
class Other : public Component {};
BOARDCUT_REGISTER_COMPONENT(Other, "Other") {}

class SceneLoadTest : public ::testing::Test {
protected:
    SceneLoadTest() {
        Journal().clear();
        // The folder is opened before a test writes its scenes, so these must be read when they
        // are loaded. EXPECT is used because fatal assertions can't appear in a constructor.
        EXPECT_EQ(scenes().OpenAssets(assets.Folder()), "");
    }
    SceneManager& scenes() { return engine.Get<SceneManager>(); }
    // Finds an object by a path such as "Board/Player/Hand": the first part is matched against the
    // root objects and the rest is handed to Transform::Find. Returns null when nothing matches.
    // The first root with the right name decides; a second root of that name is not tried.
    SceneObject* Find(const std::string& path) {
        const std::size_t slash = path.find('/');
        for (SceneObject* root : engine.RootObjects()) {
            // Without a slash, substr(0, npos) yields the whole path, so a bare root name needs no
            // special case.
            if (root->Name() != path.substr(0, slash)) continue;
            if (slash == std::string::npos) return root;
            Transform* t = root->transform().Find(path.substr(slash + 1));
            return t ? &t->gameObject() : nullptr;
        }
        return nullptr;
    }
    // The path must name an object that holds a Sample, because the result is a reference.
    Sample& SampleAt(const std::string& path) {
        SceneObject* object = Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->GetComponent<Sample>();
    }

    // Declared before the engine and so destroyed after it: the folder object outlives everything
    // loaded from it.
    testing::TestAssets assets;
    Engine engine;
};

TEST_F(SceneLoadTest, BuildsNestedChildrenFieldsAndReferences) {
    // Needed by the "spawn" field in the scene below, which names this template.
    assets.Write("templates/Dot.json", R"({"name": "Dot", "components": [{"component": "Other"}]})");
    assets.Write("scenes/A.json", R"({"objects": [
      {"name": "Board", "tag": "edge", "layer": "Edge", "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0]},
       "children": [
         {"name": "Player", "components": [
           {"component": "Sample", "flag": true, "count": -3, "speed": 2.5, "label": "go", "size": [1, 2],
            "offset": [1, 2, 3], "colour": "#ff000080", "side": "Red", "points": [[0, 0, 0], [1, 0, 1]],
            "pair": [4, 5], "target": "Board/Rival", "anchor": "Board", "peer": "Board/Rival",
            "rawPeer": {"object": "Board/Rival", "component": "Sample"}, "spawn": "Dot",
            "corners": ["Board/Player/Hand", "Board"],
            "onClick": [{"object": "Board/Rival", "component": "Sample", "method": "Click"},
                        {"object": "Board/Rival", "component": "Sample", "method": "SetLevel", "argument": 4}]}],
          "children": [{"name": "Hand", "active": false}]},
         {"name": "Rival", "components": [{"component": "Other"}, {"component": "Sample", "enabled": false}]}
       ]}]})");
    // Loads at once, without waiting for a frame, so the objects can be examined on the next line.
    ASSERT_EQ(scenes().LoadSceneNow(0), "");
    EXPECT_EQ(scenes().ActiveSceneName(), "A");
    EXPECT_EQ(scenes().ActiveSceneIndex(), 0);

    SceneObject* board = Find("Board");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->Tag(), "edge");
    EXPECT_EQ(board->Layer(), 8);
    EXPECT_TRUE(ApproxEqual(board->transform().Position(), Vec3{1, 2, 3}));
    // A quarter turn about y makes the object face along +x.
    EXPECT_TRUE(ApproxEqual(board->transform().Forward(), Vec3{1, 0, 0}));
    // Hand is inactive and is still found by its path.
    EXPECT_FALSE(Find("Board/Player/Hand")->ActiveSelf());

    const Sample& player = SampleAt("Board/Player");
    Sample& rival = SampleAt("Board/Rival");
    EXPECT_TRUE(player.flag);
    EXPECT_EQ(player.count, -3);
    EXPECT_EQ(player.speed, 2.5f);
    EXPECT_EQ(player.label, "set:go");
    EXPECT_EQ(player.size, (Vec2{1, 2}));
    EXPECT_EQ(player.offset, (Vec3{1, 2, 3}));
    // The last two hex digits are the alpha: 80 is 128, hence 128 / 255.
    EXPECT_EQ(player.colour, Rgba(1, 0, 0, 128.0f / 255.0f));
    EXPECT_EQ(player.side, Side::Red);
    EXPECT_EQ(player.points, (std::vector<Vec3>{{0, 0, 0}, {1, 0, 1}}));
    EXPECT_EQ(player.pair, (std::array<int, 2>{4, 5}));
    EXPECT_EQ(player.target.Get(), Find("Board/Rival"));
    EXPECT_EQ(player.anchor, &board->transform());
    // A bare path is enough here: the field's type picks the component. Rival carries an Other
    // before its Sample, so taking the first component would fail.
    EXPECT_EQ(player.peer.Get(), &rival);
    EXPECT_EQ(player.rawPeer, &rival);
    // The list keeps the file's order and may point at an inactive object or at an ancestor.
    EXPECT_EQ(player.corners, (std::vector<Transform*>{&Find("Board/Player/Hand")->transform(), &board->transform()}));
    ASSERT_NE(player.spawn, nullptr);
    EXPECT_EQ(player.spawn->Name(), "Dot");
    EXPECT_TRUE(player.peerSetAtAwake);  // references were resolved before the creation calls
    // "enabled" belongs to the component entry and is not a registered field.
    EXPECT_FALSE(rival.Enabled());
    EXPECT_EQ(rival.count, 7);  // not written: the default

    // Runs both listeners written in the file, one with no argument and one with 4. They reach
    // Rival's Sample although it is disabled.
    player.onClick.Invoke();
    EXPECT_EQ(rival.clicks, 1);
    EXPECT_EQ(rival.level, 4);
}

// Makes two copies of one template, whose references are written as paths from the template's own
// root. Each copy must point at its own parts; a reference shared through the prefab would make
// the second copy point into the first.
TEST_F(SceneLoadTest, TemplateCopiesPointIntoThemselves) {
    assets.Write("templates/Pair.json", R"({"name": "Pair", "components": [{"component": "Sample", "peer": "Pair/Child",
      "anchor": "Pair"}], "children": [{"name": "Child", "components": [{"component": "Sample", "peer": "Pair"}]}]})");
    const ReadResult<JsonPrefab> prefab = scenes().Assets()->LoadTemplate("Pair");
    ASSERT_NE(prefab.value, nullptr) << prefab.error;
    SceneObject& parent = engine.CreateObject("Parent");
    SceneObject& a = engine.Instantiate(*prefab.value, Vec3{5, 0, 0}, Quat::Identity());
    // The second copy goes under a parent, so the paths must also resolve when the copy is not a
    // root object.
    SceneObject& b = engine.Instantiate(*prefab.value, Vec3{0, 0, 5}, Quat::Euler({0, 90, 0}), &parent.transform());
    for (SceneObject* copy : {&a, &b}) {
        auto* root = copy->GetComponent<Sample>();
        const Transform* childTransform = copy->transform().GetChild(0);
        ASSERT_NE(childTransform, nullptr);
        auto* child = childTransform->gameObject().GetComponent<Sample>();
        EXPECT_EQ(root->peer.Get(), child);
        EXPECT_EQ(child->peer.Get(), root);
        EXPECT_EQ(root->anchor, &copy->transform());
        EXPECT_TRUE(root->peerSetAtAwake);
    }
    EXPECT_EQ(b.transform().Parent(), &parent.transform());
    EXPECT_TRUE(ApproxEqual(b.transform().Position(), Vec3{0, 0, 5}));
    // The first copy gets all its creation calls before the second is built. Within a copy the
    // parent comes before the child, and an object's OnEnable directly follows its Awake.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Pair:Awake", "Pair:OnEnable", "Child:Awake", "Child:OnEnable",
                                                   "Pair:Awake", "Pair:OnEnable", "Child:Awake", "Child:OnEnable"}));
}

TEST_F(SceneLoadTest, InstancesSetFieldsOfTheirRootComponentsWithReferencesIntoTheScene) {
    // Other stands before Sample, so an instance's override has to be matched by component type
    // and not by its position in the list.
    assets.Write("templates/Pair.json", R"({"name": "Pair", "components": [{"component": "Other"},
      {"component": "Sample", "count": 1, "speed": 3, "peer": "Pair/Child"}],
      "children": [{"name": "Child", "components": [{"component": "Sample"}]}]})");
    assets.Write("scenes/A.json", R"({"objects": [{"name": "Pool"},
      {"template": "Pair", "name": "Left", "components": [{"component": "Sample", "count": 5, "target": "Pool"}]},
      {"template": "Pair", "name": "Right", "components": [{"component": "Sample", "enabled": false}]}]})");
    ASSERT_EQ(scenes().LoadSceneNow(0), "");
    const Sample& left = SampleAt("Left");
    // The instance's 5 replaces the template's 1.
    EXPECT_EQ(left.count, 5);
    EXPECT_EQ(left.speed, 3.0f);  // the template's value stays where the instance writes none
    // Pool lies outside the template: a reference written by the instance is looked up in the
    // scene.
    EXPECT_EQ(left.target.Get(), Find("Pool"));
    // The template wrote this path as "Pair/Child", and it still resolves although the instance's
    // root is now called Left.
    EXPECT_EQ(left.peer.Get(), &SampleAt("Left/Child"));
    EXPECT_TRUE(left.Enabled());
    const Sample& right = SampleAt("Right");
    // The template's own count: the 5 set on Left did not leak into the shared template.
    EXPECT_EQ(right.count, 1);
    EXPECT_EQ(right.target.Get(), nullptr);
    EXPECT_FALSE(right.Enabled());
    // Overrides touch the root's components only, so the child's Sample keeps its default.
    EXPECT_EQ(SampleAt("Right/Child").count, 7);
}

// Inline values handed on as JSON text (an animator's controller) come from the file's own JSON kind.
TEST_F(SceneLoadTest, ReadsAnInlineAnimatorController) {
    assets.Write("scenes/A.json", R"({"objects": [{"name": "Runner", "components": [{"component": "Animator",
      "controller": {"parameters": [{"name": "Run", "type": "trigger"}], "default": "Idle",
                     "states": [{"name": "Idle", "loop": true}, {"name": "Run", "loop": true}],
                     "transitions": [{"from": "any", "to": "Run", "conditions": [{"parameter": "Run"}]}]}}]}]})");
    ASSERT_EQ(scenes().LoadSceneNow(0), "");
    Animator* animator = Find("Runner")->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    // One frame is run before the state is read, with no trigger set, so the animator stands in
    // its default state.
    engine.Step();
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Idle");
    // The transition starts from "any", so it can leave Idle without naming it; the next frame
    // takes it.
    animator->SetTrigger("Run");
    engine.Step();
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Run");
}

TEST_F(SceneLoadTest, GeneratorsFillAPolygonAndPlaceCorners) {
    assets.Write("templates/Block.json", R"({"name": "Block", "layer": "Block"})");
    // The triangle covers the whole-number points with x + z <= 2, outline included: three in the
    // first row, two in the second and one in the third, six in all.
    assets.Write("scenes/A.json", R"({"objects": [{"name": "Board", "children": [
      {"generate": "fillPolygon", "template": "Block", "polygon": [[0, 0], [2, 0], [0, 2]], "y": 0.5},
      {"generate": "corners", "polygon": [[0, 0], [2, 0], [0, 2]]}]},
      {"name": "Edge", "components": [{"component": "Sample", "corners": ["Board/Corner 0", "Board/Corner 2"]}]}]})");
    ASSERT_EQ(scenes().LoadSceneNow(0), "");
    std::vector<std::string> names;
    for (const Transform* child : Find("Board")->transform().Children()) names.push_back(child->gameObject().Name());
    // The fill goes row by row, with the first coordinate running fastest. Generated objects join
    // the children of Board directly, in the order the generators are written.
    EXPECT_EQ(names, (std::vector<std::string>{"Block (0, 0)", "Block (1, 0)", "Block (2, 0)", "Block (0, 1)",
                                               "Block (1, 1)", "Block (0, 2)", "Corner 0", "Corner 1", "Corner 2"}));
    EXPECT_EQ(Find("Board/Block (1, 1)")->Layer(), 9);
    // A polygon's second number becomes z, while the height comes from the separate "y" key.
    EXPECT_TRUE(ApproxEqual(Find("Board/Block (1, 1)")->transform().Position(), Vec3{1, 0.5f, 1}));
    EXPECT_EQ(SampleAt("Edge").corners[1], &Find("Board/Corner 2")->transform());
    // Without a "y" key, corners lie at height 0. Edge refers to generated corners by name, so
    // they must exist before references are resolved.
    EXPECT_TRUE(ApproxEqual(SampleAt("Edge").corners[1]->Position(), Vec3{0, 0, 2}));
}

// Keeps a routine running across loads, counting frames.
class Survivor : public Component {
public:
    int ticks = 0;
    void Start() override { StartRoutine(Tick()); }
    Routine Tick() {
        // Never ends by itself, so a routine that stops ticking must have been stopped from
        // outside.
        while (true) {
            // Counts before waiting, so the first tick comes as soon as the routine runs.
            ++ticks;
            co_await NextFrame{};
        }
    }
};

TEST_F(SceneLoadTest, SurvivorsKeepTheirRoutinesAndTheEventFollowsTheCreationCalls) {
    assets.Write("scenes/A.json", R"({"objects": [{"name": "Old", "components": [{"component": "Sample"}]}]})");
    assets.Write("scenes/B.json", R"({"objects": [{"name": "New", "components": [{"component": "Sample"}]}]})");
    ASSERT_EQ(scenes().LoadSceneNow(0), "");
    SceneObject& keeper = engine.CreateObject("Keeper");
    auto& survivor = keeper.AddComponent<Survivor>();
    // Without this mark the load of B would take the keeper away with the rest of scene A.
    keeper.MarkSurviveLoads();
    // Gets the routine going before the load, so the test covers one that is already waiting for a
    // frame.
    engine.RunFrames(3);
    // A Ref rather than a pointer, because it can still be asked about the object after its
    // destruction.
    const Ref<SceneObject> old(Find("Old"));
    scenes().AddSceneLoaded([&](const std::string& scene, LoadSceneMode mode) {
        Journal().push_back("loaded:" + scene + (mode == LoadSceneMode::Single ? ":Single" : ""));
    });
    // Drops what Old logged at creation; the journal then holds just what the load of B adds.
    Journal().clear();
    // Only requests the load; the swap takes place during the Step below.
    scenes().LoadScene("B");
    EXPECT_TRUE(old);  // not before the end of the frame
    engine.Step();
    EXPECT_TRUE(old.IsDestroyed());
    // The loaded event comes last, so a listener sees a scene whose objects have already had Awake
    // and OnEnable.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"New:Awake", "New:OnEnable", "loaded:B:Single"}));
    EXPECT_EQ(scenes().ActiveSceneIndex(), 1);
    const int before = survivor.ticks;
    engine.RunFrames(2);
    // Exactly one tick a frame: the routine was neither stopped by the load nor started a second
    // time.
    EXPECT_EQ(survivor.ticks, before + 2);
    EXPECT_EQ(scenes().SceneCount(), 2);
}

TEST_F(SceneLoadTest, UnknownIndexOrNameWarnsAndChangesNothing) {
    assets.Write("scenes/A.json", R"({"objects": [{"name": "Old"}]})");
    ASSERT_EQ(scenes().LoadSceneNow(0), "");
    LogCapture log;
    // Past the end, negative and an unknown name: each is refused with a warning of its own.
    scenes().LoadScene(2);
    scenes().LoadScene(-1);
    scenes().LoadScene("Nowhere");
    // A load would take effect during a frame, so one has to run before the scene can be said to
    // be unchanged.
    engine.Step();
    EXPECT_EQ(log.Warnings().size(), 3u);
    EXPECT_NE(Find("Old"), nullptr);
    EXPECT_EQ(scenes().ActiveSceneName(), "A");
}

// A scene of one chain of objects `depth` deep.
const std::string& Nested(const int depth) {
    // Static so that the pointer a BrokenCase takes with c_str() stays valid. A later call
    // overwrites the text, so only one result can be in use at a time.
    static std::string text;
    std::string chain = R"({"name": "a"})";
    // Wraps the chain from the inside out. The innermost object already counts as one, so the loop
    // starts at 1 and depth 40 gives 40 objects.
    for (int i = 1; i < depth; ++i) chain = R"({"name": "a", "children": [)" + chain + "]}";
    text = R"({"objects": [)" + chain + "]}";
    return text;
}

std::string Repeat(const std::string& text, const int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// One unusable scene file and the warning it must cause. The text is held as a plain pointer, so
// it must point at a literal or other storage that outlives the case.
struct BrokenCase {
    const char* name;
    const char* scene;     // the text of scenes/B.json; null: no file
    std::string expected;  // the error line
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

// Takes the parameter through WithParamInterface because SceneLoadTest already derives from
// ::testing::Test, and TestWithParam would bring in a second copy of that base.
class BrokenSceneTest : public SceneLoadTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenSceneTest, IsRefusedAndTheRunningSceneStays) {
    assets.Write("scenes/A.json", R"({"objects": [{"name": "Old", "components": [{"component": "Sample"}]}]})");
    // Loop and Bad are on disk in all cases, yet only cases that refer to them expect their
    // errors.
    assets.Write("templates/Loop.json", R"({"name": "Loop", "children": [{"template": "Loop"}]})");
    assets.Write("templates/Block.json", R"({"name": "Block"})");
    assets.Write("templates/Bad.json", R"({"name": "Bad", "components": [{"component": "Sample", "count": 1.5}]})");
    ASSERT_EQ(scenes().LoadSceneNow(0), "");
    if (GetParam().scene) assets.Write("scenes/B.json", GetParam().scene);
    // Starts after scene A is loaded, so what it captures comes from the attempt to load B.
    LogCapture log;
    scenes().LoadScene(1);
    engine.Step();
    // Exactly one warning: reading ends at the first error instead of listing several.
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{GetParam().expected});
    ASSERT_NE(Find("Old"), nullptr);
    // Still just Old, so nothing of the refused scene was left half built.
    EXPECT_EQ(engine.RootObjects().size(), 1u);
    EXPECT_EQ(scenes().ActiveSceneName(), "A");
}

// An error names the file at fault: a bad value inside a template is reported under templates/, a
// bad override under the scene. The malformed text is 13 characters long, so byte 14 is just past
// its end. Block has no Sample, yet the override with a bad count reports the count, so values are
// checked before the template's components. The huge polygon stays within 1024 on each axis and
// fails on its number of points alone. In the chain of 40, the pointer names the 33rd object.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenSceneTest,
    ::testing::Values(
        BrokenCase{"missing_file", nullptr, "scenes/B.json: /: cannot read the file"},
        BrokenCase{"malformed", R"({"objects": [)", "scenes/B.json: /: malformed JSON at byte 14"},
        BrokenCase{"not_an_object", "[]", "scenes/B.json: /: expected an object"},
        BrokenCase{"unknown_top_key", R"({"objects": [], "x": 1})", "scenes/B.json: /x: unknown key \"x\""},
        BrokenCase{"no_name", R"({"objects": [{}]})", "scenes/B.json: /objects/0: missing \"name\""},
        BrokenCase{"slash_in_name", R"({"objects": [{"name": "a/b"}]})",
                   "scenes/B.json: /objects/0/name: a name is not empty and holds no '/'"},
        BrokenCase{"unknown_component", R"({"objects": [{"name": "a", "components": [{"component": "Nope"}]}]})",
                   "scenes/B.json: /objects/0/components/0/component: unknown component type"},
        BrokenCase{"unknown_field",
                   R"({"objects": [{"name": "a", "components": [{"component": "Sample", "sped": 1}]}]})",
                   "scenes/B.json: /objects/0/components/0/sped: \"Sample\" has no field \"sped\""},
        BrokenCase{"wrong_type",
                   R"({"objects": [{"name": "a", "children": [{"name": "b", "components": [{"component": "Sample", "speed": "x"}]}]}]})",
                   "scenes/B.json: /objects/0/children/0/components/0/speed: expected a number"},
        BrokenCase{"not_an_integer", R"({"objects": [{"name": "a", "components": [{"component": "Sample", "count": 2.5}]}]})",
                   "scenes/B.json: /objects/0/components/0/count: expected an integer"},
        BrokenCase{"bad_enum", R"({"objects": [{"name": "a", "components": [{"component": "Sample", "side": "Green"}]}]})",
                   "scenes/B.json: /objects/0/components/0/side: expected one of \"Blue\", \"Red\""},
        BrokenCase{"short_vector",
                   R"({"objects": [{"name": "a", "transform": {"position": [1, 2]}}]})",
                   "scenes/B.json: /objects/0/transform/position: expected an array of 3 numbers"},
        BrokenCase{"bad_array_length", R"({"objects": [{"name": "a", "components": [{"component": "Sample", "pair": [1]}]}]})",
                   "scenes/B.json: /objects/0/components/0/pair: expected an array of 2"},
        BrokenCase{"unknown_tag", R"({"objects": [{"name": "a", "tag": "boat"}]})",
                   "scenes/B.json: /objects/0/tag: unknown tag \"boat\""},
        BrokenCase{"unknown_layer", R"({"objects": [{"name": "a", "layer": "Water"}]})",
                   "scenes/B.json: /objects/0/layer: unknown layer \"Water\""},
        BrokenCase{"dangling_reference",
                   R"({"objects": [{"name": "a", "components": [{"component": "Sample", "target": "a/ghost"}]}]})",
                   "scenes/B.json: /objects/0/components/0/target: no object at path \"a/ghost\""},
        BrokenCase{"ambiguous_reference",
                   R"({"objects": [{"name": "a", "components": [{"component": "Sample", "target": "b"}]}, {"name": "b"}, {"name": "b"}]})",
                   "scenes/B.json: /objects/0/components/0/target: the path \"b\" names more than one object"},
        BrokenCase{"reference_without_the_component",
                   R"({"objects": [{"name": "a", "components": [{"component": "Sample", "peer": "b"}]}, {"name": "b", "components": [{"component": "Other"}]}]})",
                   "scenes/B.json: /objects/0/components/0/peer: \"b\" has no component of the field's type"},
        BrokenCase{"reference_to_a_wrong_type",
                   R"({"objects": [{"name": "a", "components": [{"component": "Sample", "peer": {"object": "a", "component": "Other"}}]}]})",
                   "scenes/B.json: /objects/0/components/0/peer/component: \"Other\" does not fit this reference"},
        BrokenCase{"listener_unknown_method",
                   R"({"objects": [{"name": "a", "components": [{"component": "Sample", "onClick": [{"object": "a", "component": "Sample", "method": "Fly"}]}]}]})",
                   "scenes/B.json: /objects/0/components/0/onClick/0/method: \"Sample\" has no method of that name"},
        BrokenCase{"listener_missing_argument",
                   R"({"objects": [{"name": "a", "components": [{"component": "Sample", "onClick": [{"object": "a", "component": "Sample", "method": "SetLevel"}]}]}]})",
                   "scenes/B.json: /objects/0/components/0/onClick/0: missing \"argument\" (integer)"},
        BrokenCase{"listener_wrong_argument",
                   R"({"objects": [{"name": "a", "components": [{"component": "Sample", "onClick": [{"object": "a", "component": "Sample", "method": "SetLevel", "argument": "x"}]}]}]})",
                   "scenes/B.json: /objects/0/components/0/onClick/0/argument: expected an integer"},
        BrokenCase{"template_path_escape", R"({"objects": [{"template": "../scenes/A"}]})",
                   "scenes/B.json: /objects/0/template: expected a template name (letters, digits, '_' and '-')"},
        BrokenCase{"template_missing", R"({"objects": [{"template": "Ghost"}]})",
                   "templates/Ghost.json: /: cannot read the file"},
        BrokenCase{"template_broken", R"({"objects": [{"template": "Bad"}]})",
                   "templates/Bad.json: /components/0/count: expected an integer"},
        BrokenCase{"template_cycle", R"({"objects": [{"template": "Loop"}]})",
                   "templates/Loop.json: /: the template contains itself"},
        BrokenCase{"override_of_a_missing_component",
                   R"({"objects": [{"template": "Block", "components": [{"component": "Sample", "count": 1}]}]})",
                   "scenes/B.json: /objects/0/components/0/component: the template \"Block\" has no \"Sample\" on its root"},
        BrokenCase{"override_with_a_bad_value",
                   R"({"objects": [{"template": "Block", "components": [{"component": "Sample", "count": "x"}]}]})",
                   "scenes/B.json: /objects/0/components/0/count: expected an integer"},
        BrokenCase{"instance_children", R"({"objects": [{"template": "Block", "children": []}]})",
                   "scenes/B.json: /objects/0/children: unknown key \"children\""},
        BrokenCase{"bad_generator", R"({"objects": [{"generate": "spiral", "polygon": []}]})",
                   "scenes/B.json: /objects/0/generate: expected \"fillPolygon\" or \"corners\""},
        BrokenCase{"short_polygon", R"({"objects": [{"generate": "corners", "polygon": [[0, 0], [1, 0]]}]})",
                   "scenes/B.json: /objects/0/polygon: a polygon has at least 3 points"},
        BrokenCase{"huge_polygon",
                   R"({"objects": [{"generate": "fillPolygon", "template": "Block", "polygon": [[-1000, -1000], [1000, -1000], [0, 1000]]}]})",
                   "scenes/B.json: /objects/0/polygon: the polygon covers too many grid points"},
        BrokenCase{"too_deep", Nested(40).c_str(),
                   "scenes/B.json: /objects/0" + std::string(Repeat("/children/0", 32)) + ": objects nested too deep"}),
    [](const ::testing::TestParamInfo<BrokenCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace platform
