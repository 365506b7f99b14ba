/*
 * Tests two lookups on scene objects: components by type and objects by tag. Both have to stay
 * right while the scene changes, so the tests ask, change something and ask again. Component
 * queries answer in the order of adding, and tag lists in the order of tagging. FindObjectWithTag
 * differs from the list: it skips inactive objects and goes by order of creation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/scene/SceneObject.h"

namespace platform {
namespace {

// A small class tree with an interface beside Component, as the UI's handlers are.
class Clickable {
public:
    virtual ~Clickable() = default;
    virtual int Id() const = 0;
};
class Shape : public Component {};
// Has two polymorphic bases, so its Clickable part lies at another address than its Component part
// and a lookup has to convert the pointer properly.
class Square : public Shape, public Clickable {
public:
    int Id() const override { return 7; }
};
class Circle : public Shape {};
class Label : public Component, public Clickable {
public:
    int Id() const override { return 9; }
};

TEST(SceneLookupTest, ComponentsAreFoundByTheirTypeItsBasesAndItsInterfaces) {
    Engine engine;
    SceneObject& a = engine.CreateObject("a");
    Circle& circle = a.AddComponent<Circle>();
    Square& square = a.AddComponent<Square>();
    SceneObject& b = engine.CreateObject("b");
    Label& label = b.AddComponent<Label>();
    // Each question asked twice: the second answer is the remembered one.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Both Circle and Square are Shapes; the single lookup gives the one added first.
        EXPECT_EQ(a.GetComponent<Shape>(), &circle);
        EXPECT_EQ(a.GetComponents<Shape>(), (std::vector<Shape*>{&circle, &square}));
        EXPECT_EQ(a.GetComponent<Square>(), &square);
        EXPECT_EQ(a.GetComponent<Label>(), nullptr);
        // An assertion that stops the test, because the next line dereferences the result.
        ASSERT_NE(a.GetComponent<Clickable>(), nullptr);
        EXPECT_EQ(a.GetComponent<Clickable>()->Id(), 7);  // the interface's own address, not the component's
        EXPECT_EQ(b.GetComponent<Shape>(), nullptr);
        ASSERT_NE(b.GetComponent<Clickable>(), nullptr);
        EXPECT_EQ(b.GetComponent<Clickable>()->Id(), 9);
        EXPECT_TRUE(label.Is<Clickable>());
        EXPECT_FALSE(circle.Is<Clickable>());
        EXPECT_TRUE(square.Is<Component>());
    }
    engine.Destroy(circle);
    engine.Step();
    // The remembered answer was the circle, so it must have been dropped when that component was
    // destroyed.
    EXPECT_EQ(a.GetComponent<Shape>(), &square);
}

// Turns the engine's list into names without sorting, so the expectations below check its order as
// well.
std::vector<std::string> NamesWithTag(const Engine& engine, const std::string& tag) {
    std::vector<std::string> names;
    for (const SceneObject* o : engine.ObjectsWithTag(tag)) names.push_back(o->Name());
    return names;
}

TEST(SceneLookupTest, ObjectsWithATagFollowTaggingRetaggingAndDestroying) {
    Engine engine;
    SceneObject& ball = engine.CreateObject("ball");
    ball.SetTag("obstacle");
    SceneObject& mover = engine.CreateObject("mover");
    mover.SetTag("obstacle");
    mover.SetActive(false);  // inactive ones are listed too: the caller decides
    SceneObject& edge = engine.CreateObject("edge");
    edge.SetTag("edge");
    engine.CreateObject("block");  // untagged: not listed
    using Names = std::vector<std::string>;
    EXPECT_EQ(NamesWithTag(engine, "obstacle"), (Names{"ball", "mover"}));
    EXPECT_EQ(NamesWithTag(engine, "edge"), (Names{"edge"}));
    EXPECT_TRUE(NamesWithTag(engine, "water").empty());

    // Retagging moves an object to the end of its new tag's list: edge now comes after mover,
    // although ball has left.
    edge.SetTag("obstacle");
    ball.SetTag(SceneObject::kUntagged);
    EXPECT_EQ(NamesWithTag(engine, "obstacle"), (Names{"mover", "edge"}));
    EXPECT_TRUE(NamesWithTag(engine, "edge").empty());
    EXPECT_EQ(engine.FindObjectWithTag("obstacle"), &edge);  // the mover is inactive

    ball.SetTag("obstacle");  // tagged last, made first: found first
    EXPECT_EQ(NamesWithTag(engine, "obstacle"), (Names{"mover", "edge", "ball"}));
    EXPECT_EQ(engine.FindObjectWithTag("obstacle"), &ball);
    // Ball, mover and edge all carry a tag at this point, which leaves block as the one untagged
    // object.
    EXPECT_EQ(engine.FindObjectWithTag(SceneObject::kUntagged)->Name(), "block");
    // Takes ball out again, so that the list before the destroy is just mover and edge.
    ball.SetTag(SceneObject::kUntagged);

    engine.Destroy(mover);
    EXPECT_EQ(NamesWithTag(engine, "obstacle"), (Names{"mover", "edge"}));  // until the frame's end
    engine.Step();
    EXPECT_EQ(NamesWithTag(engine, "obstacle"), (Names{"edge"}));
}

}  // namespace
}  // namespace platform
