/*
 * Checks that the capture components can be found in the registry under the type and field names
 * listed here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/ComponentRegistry.h"

namespace {

TEST(CaptureRegistrationTest, SceneFilesCanSetTheFields) {
    struct Registered {
        const char* type;
        std::vector<std::string> fields;
    };
    for (const Registered& r :
         {Registered{"EdgeManager_2", {"edgePrefab", "edgesPoints", "pointsHight"}},
          Registered{"GridManager", {"blocksCountEnd"}}, Registered{"LevelManager", {}}}) {
        const platform::ComponentType* type = platform::ComponentRegistry::Instance().Find(r.type);
        // Stops the test on a missing type, because the field lookups below go through this
        // pointer. LevelManager lists no fields, so only its type is checked.
        ASSERT_NE(type, nullptr) << r.type;
        for (const std::string& field : r.fields)
            EXPECT_NE(type->FindField(field), nullptr) << r.type << "." << field;
    }
}

}  // namespace
