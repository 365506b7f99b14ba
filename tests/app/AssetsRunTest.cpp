/*
 * Runs the built program through a shell and checks its exit code: 0 with the source assets, 1
 * when the folder is missing or its contents are refused.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <sys/wait.h>

#include "platform/data/TestAssets.h"
#include "platform/prefs/TempDataFolder.h"

namespace {

int RunBoardcut(const std::string& arguments) {
    // Each run saves into its own temporary folder, which outlives the process because std::system
    // waits for it to end.
    const platform::testing::TempDataFolder data;
    const std::string command =
        std::string(BOARDCUT_BINARY) + " --data-dir " + data.Path().string() + " " + arguments + " 2>/dev/null";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not an exit code; anything but a normal exit becomes -1,
    // which matches no expectation.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(AssetsRunTest, BuildsTheStartSceneAndRefusesBadAssets) {
    EXPECT_EQ(RunBoardcut("--headless --frames 10 --assets " BOARDCUT_SOURCE_DIR "/assets"), 0);
    EXPECT_EQ(RunBoardcut("--headless --frames 10 --assets /nonexistent-boardcut-assets"), 1);
    const platform::testing::TestAssets bad;
    bad.Write("scenes/A.json", R"({"objects": [{"name": "a", "components": [{"component": "Nope"}]}]})");
    EXPECT_EQ(RunBoardcut("--headless --frames 10 --assets " + bad.Folder().string()), 1);
    bad.Write("project.json", R"({"layers": {"Default": 1}})");
    EXPECT_EQ(RunBoardcut("--headless --frames 10 --assets " + bad.Folder().string()), 1);
}

}  // namespace
