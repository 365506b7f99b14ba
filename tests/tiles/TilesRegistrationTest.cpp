/*
 * Looks up component types and enum values by the strings that scene files use and checks that
 * they are registered. One parameterised test takes a type's name with its expected fields and
 * compares each field's type name; a plain test does the same for the names of tween enums.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/ComponentRegistry.h"
#include "platform/data/EnumNames.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

namespace {

struct RegisteredType {
    const char* name;
    std::vector<std::pair<std::string, std::string>> fields;  // name, field type
};

void PrintTo(const RegisteredType& c, std::ostream* os) { *os << c.name; }

class TilesRegistrationTest : public ::testing::TestWithParam<RegisteredType> {};

TEST_P(TilesRegistrationTest, SceneFilesCanSetTheFields) {
    const platform::ComponentType* type = platform::ComponentRegistry::Instance().Find(GetParam().name);
    ASSERT_NE(type, nullptr) << GetParam().name;
    // Fields beyond the listed ones pass unnoticed, and an empty list, as for PoolObject, checks
    // the type's registration alone. A missing field ends the test for that type, since info is
    // read next; a wrong type name lets the loop go on.
    for (const auto& [field, typeName] : GetParam().fields) {
        const auto* info = type->FindField(field);
        ASSERT_NE(info, nullptr) << GetParam().name << "." << field;
        EXPECT_EQ(info->typeName, typeName) << GetParam().name << "." << field;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Types, TilesRegistrationTest,
    ::testing::Values(
        RegisteredType{"Pool", {{"capacity", "integer"}, {"autoGrow", "bool"}, {"template", "template"}}},
        RegisteredType{"PoolObject", {}},
        RegisteredType{"Tile", {{"mesh", "component reference"}, {"player", "material"}, {"enemy", "material"}}},
        RegisteredType{"Block", {{"mesh", "component reference"}, {"player", "material"}, {"collider", "component reference"}}},
        RegisteredType{"PathPart", {{"enemy", "material"}}},
        RegisteredType{"BlocksManager", {{"data", "blocks movement data"}, {"audio", "component reference"}}},
        RegisteredType{"MeshRenderer", {{"sharedMaterial", "material"}, {"mesh", "text"}}},
        RegisteredType{"Image", {{"color", "Rgba"}, {"fillAmount", "number"}, {"sprite", "text"}}},
        RegisteredType{"AudioSource", {{"clip", "text"}, {"volume", "number"}}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(TweenEnumNamesTest, EasesAndLoopTypesAreNamedForSceneFiles) {
    EXPECT_EQ(platform::EnumToName(platform::Ease::InOutSine), "InOutSine");
    // Compares counts, so an ease added to one of the two lists and not to the other is caught.
    EXPECT_EQ(platform::EnumNamesOf<platform::Ease>().size(), platform::AllEases().size());
    EXPECT_EQ(platform::EnumToName(platform::LoopType::Yoyo), "Yoyo");
    EXPECT_EQ(platform::EnumToName(platform::RotateMode::Beyond360), "Beyond360");
}

}  // namespace
