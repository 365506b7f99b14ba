#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "match/LevelProgress.h"
#include "platform/core/Engine.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/TempDataFolder.h"

namespace {

// The program headless on the source assets, saving into `data`; stdout goes to `out`.
int RunGame(const platform::testing::TempDataFolder& data, const std::string& arguments, const std::string& out) {
    const std::string command = std::string(BOARDCUT_BINARY) + " --headless --assets " BOARDCUT_SOURCE_DIR
                                "/assets --data-dir " + data.Path().string() + " " + arguments + " > " + out +
                                " 2>/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The frame budget ends a run as an application quit: the level bar, which saves only on a win or on
// quit, is in the store after a run that won nothing.
TEST(GameApp, TheFrameBudgetEndsTheRunAsAnApplicationQuit) {
    const platform::testing::TempDataFolder data;
    ASSERT_EQ(RunGame(data, "--level 1 --frames 200", (data / "out.txt").string()), 0);
    const platform::Engine engine;
    EXPECT_TRUE(engine.Get<platform::Prefs>().HasKey(LevelProgress::FLIG));
    EXPECT_TRUE(engine.Get<platform::Prefs>().HasKey(LevelProgress::PROGRESS));
}

// --stats prints one line on exit: the frames after the level came in, the start-up time and the memory.
TEST(GameApp, StatsPrintOneLineWithTheStartUpAndThePercentiles) {
    const platform::testing::TempDataFolder data;
    ASSERT_EQ(RunGame(data, "--level 1 --frames 120 --stats", (data / "out.txt").string()), 0);
    std::ifstream in(data / "out.txt");
    std::string line, stats;
    while (std::getline(in, line))
        if (line.rfind("{\"stats\":", 0) == 0) stats = line;
    ASSERT_FALSE(stats.empty());
    EXPECT_NE(stats.find("\"medianMs\":"), std::string::npos) << stats;
    EXPECT_NE(stats.find("\"p95Ms\":"), std::string::npos) << stats;
    EXPECT_NE(stats.find("\"p99Ms\":"), std::string::npos) << stats;
    EXPECT_EQ(stats.find("\"startupMs\":null"), std::string::npos) << "the level never came in: " << stats;
#if defined(__GLIBC__)
    EXPECT_NE(stats.find("\"heapMB\":"), std::string::npos) << stats;
    EXPECT_NE(stats.find("\"rssMB\":"), std::string::npos) << stats;
#endif
}

}  // namespace
