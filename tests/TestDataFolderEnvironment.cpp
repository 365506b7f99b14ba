#include <gtest/gtest.h>

#include <memory>

#include "platform/prefs/TempDataFolder.h"

namespace {

// No test writes into the developer's own data folder: until a test picks a folder of its own, the
// whole run saves into one temporary folder, removed at the end.
class TestDataFolderEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { folder_ = std::make_unique<platform::testing::TempDataFolder>(); }
    void TearDown() override { folder_.reset(); }

  private:
    std::unique_ptr<platform::testing::TempDataFolder> folder_;
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new TestDataFolderEnvironment);

}  // namespace
