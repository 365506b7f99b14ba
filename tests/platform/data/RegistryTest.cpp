/*
 * Registers a small component with the registry and then uses it through its type description
 * alone. The registration block ties string names to members; the test looks the type up by name,
 * inspects its fields, methods and default values, adds an instance to an object and calls methods
 * by name.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Registration.h"

namespace platform {
namespace {

enum class Mood { Calm, Angry };
BOARDCUT_ENUM_NAMES(Mood, {Mood::Calm, "Calm"}, {Mood::Angry, "Angry"})

class Registered : public Component {
public:
    float speed = 2.5f;
    Mood mood = Mood::Calm;
    int plays = 0;
    void Play() { ++plays; }
    void SetLevel(int) {}
};

// The registered name differs from the class name, so a lookup by class name could not pass by
// accident.
BOARDCUT_REGISTER_COMPONENT(Registered, "RegistryTestRegistered") {
    type.Field("speed", &Registered::speed)
        .Field("mood", &Registered::mood)
        .Method("Play", &Registered::Play)
        .Method("SetLevel", &Registered::SetLevel);
}

TEST(ComponentRegistryTest, DescribesFieldsMethodsAndDefaults) {
    const ComponentType* type = ComponentRegistry::Instance().Find("RegistryTestRegistered");
    ASSERT_NE(type, nullptr);
    ASSERT_NE(type->FindField("speed"), nullptr);
    EXPECT_EQ(type->FindField("speed")->typeName, "number");
    EXPECT_EQ(type->FindField("mood")->typeName, "enumeration");
    EXPECT_EQ(type->FindField("nope"), nullptr);
    EXPECT_EQ(type->FindMethod("SetLevel")->argumentType, "integer");
    // The prototype carries the member initializers, so defaults can be read without an object in
    // an engine.
    EXPECT_EQ(dynamic_cast<const Registered&>(type->Prototype()).speed, 2.5f);
    EXPECT_EQ(EnumToName(Mood::Angry), "Angry");

    Engine engine;
    Component& made = type->AddTo(engine.CreateObject("o"));
    EXPECT_EQ(made.TypeName(), "RegistryTestRegistered");
    EXPECT_TRUE(type->Call(made, "Play"));
    EXPECT_FALSE(type->Call(made, "SetLevel"));  // needs an argument
    // Counts the one accepted call; the refused SetLevel changes nothing here.
    EXPECT_EQ(dynamic_cast<Registered&>(made).plays, 1);
}

}  // namespace
}  // namespace platform
