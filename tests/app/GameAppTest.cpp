#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "match/LevelProgress.h"
#include "platform/core/Engine.h"
#include "platform/core/GameHeap.h"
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
    EXPECT_EQ(stats.find("\"heapMB\":") != std::string::npos, platform::GameHeap::Counted()) << stats;
#if defined(__GLIBC__)
    EXPECT_NE(stats.find("\"mallocMB\":"), std::string::npos) << stats;
    EXPECT_NE(stats.find("\"rssMB\":"), std::string::npos) << stats;
#endif
}

// A data folder that cannot be used (a file of that name, a path too long for the system) is no reason to
// stop a game: one warning at the start names it and says nothing is saved, and the run goes on to exit 0.
TEST(GameApp, AnUnusableDataFolderIsOneWarningAtTheStart) {
    const platform::testing::TempDataFolder scratch;
    platform::testing::WriteBytes(scratch / "a-file", "not a folder");
    for (const std::string& folder : {(scratch / "a-file").string(), (scratch / std::string(300, 'x')).string()}) {
        const std::string err = (scratch / "err.txt").string();
        const std::string command = std::string(BOARDCUT_BINARY) + " --headless --autoplay --frames 900 --assets " +
                                    BOARDCUT_SOURCE_DIR "/assets --data-dir " + folder + " > /dev/null 2> " + err;
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << folder;
        std::vector<std::string> warnings;  // the lines that name the folder
        std::ifstream in(err);
        for (std::string line; std::getline(in, line);)
            if (line.find(folder) != std::string::npos) warnings.push_back(line);
        ASSERT_EQ(warnings.size(), 1u) << warnings.back();
        EXPECT_EQ(warnings[0].rfind("boardcut: warning: ", 0), 0u) << warnings[0];
        EXPECT_NE(warnings[0].find(folder), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("saves nothing"), std::string::npos) << warnings[0];
    }
}

// With the bot playing, the line also holds the view's figures over the frames of play, headless on the
// screen --window names.
TEST(GameApp, StatsHoldTheViewsFiguresOverTheFramesOfPlay) {
    const platform::testing::TempDataFolder data;
    ASSERT_EQ(RunGame(data, "--level 1 --autoplay --frames 600 --window 390x844 --stats", (data / "out.txt").string()), 0);
    std::ifstream in(data / "out.txt");
    std::string line, stats;
    while (std::getline(in, line))
        if (line.rfind("{\"stats\":", 0) == 0) stats = line;
    ASSERT_FALSE(stats.empty());
    for (const char* key : {"playerEdgeMin", "boardShareMin", "skyMax", "rivalOnScreen"}) {
        const std::size_t at = stats.find(std::string("\"") + key + "\":");
        ASSERT_NE(at, std::string::npos) << key << " missing: " << stats;
        const char first = stats[at + std::string(key).size() + 3];
        EXPECT_TRUE(first == '0' || first == '1') << key << " is not a fraction: " << stats;
    }
}

}  // namespace
