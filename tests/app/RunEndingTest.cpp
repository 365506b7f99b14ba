#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "match/LevelProgress.h"
#include "match/PersistentKeys.h"
#include "platform/data/ProjectFile.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/TempDataFolder.h"
#include "platform/render/Screenshot.h"

namespace {

namespace fs = std::filesystem;

// How each way of ending a run of the real program ends: its exit code, its last message, what it saved
// and the screenshot it leaves.

// The program on `assets`, saving into `data`; stderr in `data/err.txt`. A run that hangs is stopped
// (exit 124) rather than holding the suite: a hang is the fault some of these tests look for.
int RunGame(const fs::path& data, const std::string& arguments,
            const fs::path& assets = BOARDCUT_SOURCE_DIR "/assets") {
    const std::string command =
        "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" timeout 120 " +
        std::string(BOARDCUT_BINARY) + " --assets " + assets.string() + " --data-dir " + data.string() + " " +
        arguments + " > " + (data / "out.txt").string() + " 2> " + (data / "err.txt").string();
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> Lines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The program's own messages ("boardcut: ..."), apart from the game's log lines on the same stream.
std::vector<std::string> Messages(const fs::path& data) {
    std::vector<std::string> messages;
    for (const std::string& line : Lines(data / "err.txt"))
        if (line.rfind("boardcut: ", 0) == 0) messages.push_back(line);
    return messages;
}

// Every saved key as the store holds it (absent keys as nullopt).
std::map<std::string, std::optional<platform::PrefsValue>> SavedKeys(const fs::path& data) {
    const platform::Prefs prefs(data / platform::Prefs::kFileName);
    std::map<std::string, std::optional<platform::PrefsValue>> keys;
    for (const PersistentKey& key : PersistentKeys::All()) {
        std::optional<platform::PrefsValue>& value = keys[std::string(key.name)];
        if (!prefs.HasKey(key.name)) continue;
        if (std::holds_alternative<float>(key.defaultValue))
            value = prefs.GetFloat(key.name);
        else
            value = prefs.GetInt(key.name);
    }
    return keys;
}

// A window on SDL's offscreen driver, where this machine has one.
bool WindowsOpen() {
    const platform::testing::TempDataFolder data;
    return RunGame(data.Path(), "--window 64x64 --frames 1") == 0;
}

struct BadLevel {
    const char* name;
    const char* arguments;
    const char* scene;  // the text of the scene at build index 2; null: no such file
};

void PrintTo(const BadLevel& c, std::ostream* os) {
    *os << c.name;
}

class BadLevelTest : public ::testing::TestWithParam<BadLevel> {};

// A level scene that cannot be loaded ends the run with its error and exit 1 in every mode (it once left
// the bot waiting for ever, a headless run ending 0 and a window on the loading page), and the run saves
// nothing on its way out.
TEST_P(BadLevelTest, EndsTheRunWithItsErrorAndSavesNothing) {
    const BadLevel& c = GetParam();
    if (std::string(c.arguments).find("--window") != std::string::npos && !WindowsOpen())
        GTEST_SKIP() << "no offscreen window here";
    const platform::testing::TempDataFolder data;
    const fs::path assets = data / "assets";
    fs::copy(BOARDCUT_SOURCE_DIR "/assets", assets, fs::copy_options::recursive);
    std::vector<std::string> build;
    ASSERT_EQ(
        platform::ProjectFile::ParseBuildList(platform::testing::ReadBytes(assets / "build.json"), build),
        "");
    ASSERT_GT(build.size(), 2u);
    const std::string scene = "scenes/" + build[2] + ".json";  // the level that --level 2 starts
    if (c.scene)
        platform::testing::WriteBytes(assets / scene, c.scene);
    else
        fs::remove(assets / scene);
    {
        platform::Prefs prefs(data / platform::Prefs::kFileName);
        prefs.SetInt("coins", 7);
        prefs.SetInt(LevelProgress::RL, 2);
        prefs.SetFloat(LevelProgress::PROGRESS, 0.25f);
    }
    const auto before = SavedKeys(data.Path());
    EXPECT_EQ(RunGame(data.Path(), c.arguments, assets), 1);
    const std::vector<std::string> messages = Messages(data.Path());
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().rfind("boardcut: " + scene + ": /", 0), 0u) << messages.back();
    EXPECT_EQ(SavedKeys(data.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, BadLevelTest,
    ::testing::Values(
        BadLevel{"headless_malformed", "--headless --level 2", "{"},
        BadLevel{"autoplay_missing", "--headless --autoplay --levels 1 --level 2", nullptr},
        BadLevel{
            "window_past_a_limit", "--window 64x64 --level 2",
            R"({"objects": [{"name": "p", "components": [{"component": "Pool", "capacity": 2147483648}]}]})"}),
    [](const ::testing::TestParamInfo<BadLevel>& param) { return std::string(param.param.name); });

struct ShotCase {
    const char* name;
    const char* arguments;
    int exitCode;
    bool written;
};

void PrintTo(const ShotCase& c, std::ostream* os) {
    *os << c.name;
}

class ScreenshotEndingTest : public ::testing::TestWithParam<ShotCase> {};

// --screenshot writes the last frame drawn however the run ends (once only the frame budget wrote one),
// or says that no frame was drawn.
TEST_P(ScreenshotEndingTest, WritesTheLastFrameOrSaysThereWasNone) {
    const ShotCase& c = GetParam();
    if (!WindowsOpen()) GTEST_SKIP() << "no offscreen window here";
    const platform::testing::TempDataFolder data;
    const fs::path png = data / "shot.png";
    EXPECT_EQ(
        RunGame(data.Path(), std::string("--window 64x64 ") + c.arguments + " --screenshot " + png.string()),
        c.exitCode);
    const std::vector<std::string> messages = Messages(data.Path());
    if (!c.written) {
        EXPECT_FALSE(fs::exists(png));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("no frame was drawn"), std::string::npos) << messages[0];
        return;
    }
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::string error;
    ASSERT_TRUE(platform::ReadPng(png.string(), width, height, rgba, &error)) << error;
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 64);
    EXPECT_TRUE(messages.empty()) << messages.front();
}

INSTANTIATE_TEST_SUITE_P(Ends, ScreenshotEndingTest,
                         ::testing::Values(ShotCase{"frame_budget", "--frames 3", 0, true},
                                           ShotCase{"bot_done", "--autoplay --levels 1", 0, true},
                                           ShotCase{"no_frame", "--frames 0", 1, false}),
                         [](const ::testing::TestParamInfo<ShotCase>& param) {
                             return std::string(param.param.name);
                         });

// Starts the program headless on the level with no frame budget to speak of, and answers its process id
// once its level is up (the loading page has faded out), or -1.
pid_t StartOnTheLevel(const fs::path& data) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGINT, SIG_DFL);  // a background test run ignores it, and its children would too
        const std::string command = std::string("exec ") + BOARDCUT_BINARY +
                                    " --headless --level 1 --frames 100000000 --assets " +
                                    BOARDCUT_SOURCE_DIR "/assets --data-dir " + data.string() + " > " +
                                    (data / "out.txt").string() + " 2> " + (data / "err.txt").string();
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    for (int wait = 0; wait < 1200; ++wait) {
        for (const std::string& line : Lines(data / "err.txt"))
            if (line.find("Page [Loading] finished transitioning to") != std::string::npos &&
                line.find("off") != std::string::npos)
                return pid;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return -1;
}

// Ctrl-C in a terminal and a service stop end the run as an application quit: the level bar, which
// saves only on a win or on quit, is in the store (a run that won nothing), and the exit status says
// which signal ended it.
TEST(RunEnding, AQuitSignalEndsTheRunAsAQuit) {
    for (const int signal : {SIGINT, SIGTERM}) {
        const platform::testing::TempDataFolder data;
        const pid_t pid = StartOnTheLevel(data.Path());
        ASSERT_GT(pid, 0) << "the level never came up";
        ::kill(pid, signal);
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + signal)
            << "signal " << signal << ", status " << status;
        EXPECT_TRUE(SavedKeys(data.Path())[std::string(LevelProgress::FLIG)]) << "signal " << signal;
    }
}

}  // namespace
