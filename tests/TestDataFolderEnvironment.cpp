#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/prefs/TempDataFolder.h"

namespace {

// No test writes into the developer's own data folder: until a test picks a folder of its own, the
// whole run saves into one temporary folder, removed at the end; so does every game a test starts.
class TestDataFolderEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        folder_ = std::make_unique<platform::testing::TempDataFolder>();
        ::setenv("XDG_DATA_HOME", folder_->Path().c_str(), 1);
    }
    void TearDown() override { folder_.reset(); }

  private:
    std::unique_ptr<platform::testing::TempDataFolder> folder_;
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new TestDataFolderEnvironment);

}  // namespace
