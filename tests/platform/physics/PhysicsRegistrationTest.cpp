/*
 * Looks up physics component types by name in the shared registry and checks that each exposes the
 * listed fields, plus one method on Rigidbody.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/ComponentRegistry.h"

namespace platform {
namespace {

TEST(PhysicsRegistrationTest, ComponentsAndTheirFieldsAreSceneSettable) {
    // Extra fields on a type pass unnoticed; a listed name that is renamed or dropped fails.
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"BoxCollider", {"isTrigger", "center", "size"}},
        {"SphereCollider", {"isTrigger", "center", "radius"}},
        {"CapsuleCollider", {"isTrigger", "center", "radius", "height", "direction"}},
        {"MeshCollider", {"isTrigger", "center"}},
        {"Rigidbody", {"mass", "useGravity", "isKinematic", "constraints"}},
        {"Rigidbody2D", {"gravityScale", "velocity"}},
    };
    for (const auto& [name, fields] : expected) {
        const ComponentType* type = ComponentRegistry::Instance().Find(name);
        // Fatal, because a null type is dereferenced next; stopping here also protects the
        // unchecked Rigidbody lookup after the loop.
        ASSERT_NE(type, nullptr) << name;
        for (const auto& field : fields) EXPECT_NE(type->FindField(field), nullptr) << name << "." << field;
    }
    EXPECT_NE(ComponentRegistry::Instance().Find("Rigidbody")->FindMethod("ClearConstraints"), nullptr);
}

}  // namespace
}  // namespace platform
