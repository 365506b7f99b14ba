#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "match/Key.h"
#include "platform/core/Engine.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/TempDataFolder.h"

namespace {

struct Saved {
    int nextLevel = 1;
    int levelUi = 1;
    int coins = 0;
};

// Starts the autoplay soak on the data folder, its lines into `lines`; answers its process id.
pid_t StartSoak(const std::filesystem::path& data, const std::filesystem::path& lines, const int seed) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open(lines.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        const std::string seedText = std::to_string(seed);
        ::execl(BOARDCUT_BINARY, BOARDCUT_BINARY, "--headless", "--autoplay", "--levels", "100000", "--seed",
                seedText.c_str(), "--data-dir", data.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

// What the store holds, read the way the game reads it at start-up.
Saved ReadStore() {
    const platform::Engine engine;
    const platform::Prefs& prefs = engine.Get<platform::Prefs>();
    return {prefs.GetInt(Key::NextLevel, 1), prefs.GetInt(Key::LevelUI, 1), prefs.GetInt(Key::Coins, 0)};
}

// Waits until the run has finished a level (or a minute has gone by, on a very slow machine).
void AwaitFirstLine(const std::filesystem::path& file) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    const auto empty = [&] {
        std::error_code ec;
        const auto size = std::filesystem::file_size(file, ec);
        return ec || size == 0;  // not made yet, or nothing in it yet
    };
    while (std::chrono::steady_clock::now() < until && empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

std::string FirstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// The soak killed with SIGKILL at random moments, each time restarted on the same data folder: every
// restart resumes at the saved level, the store is never lost, moved aside or left unreadable, and the
// coins it holds never go down (no win's pay is lost).
TEST(RestartSafetyTest, KilledAtRandomTheSoakAlwaysResumesAtTheSavedLevelWithTheSavedCoins) {
    const platform::testing::TempDataFolder data;
    std::mt19937 chance(20240611);
    std::uniform_int_distribution<int> milliseconds(0, 600);
    Saved saved = ReadStore();
    int resumed = 0;
    for (int kill = 0; kill < 10; ++kill) {
        const std::filesystem::path lines = data / ("lines-" + std::to_string(kill) + ".txt");
        const pid_t pid = StartSoak(data.Path(), lines, kill + 1);
        ASSERT_GT(pid, 0);
        // Every other kill lands anywhere from the start (loading, menus); the rest once the run has
        // finished a level, in the next one, at its win or at the save, whatever the machine's speed.
        if (kill % 2 == 1) AwaitFirstLine(lines);
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds(chance)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the soak ended by itself before the kill " << kill;

        // A run that got as far as finishing a level started where the store said.
        const std::string first = FirstLine(lines);
        if (!first.empty()) {
            ++resumed;
            EXPECT_NE(first.find("\"level\":" + std::to_string(saved.nextLevel) + ","), std::string::npos)
                << "kill " << kill << ": " << first;
            EXPECT_NE(first.find("\"shown\":" + std::to_string(saved.levelUi) + ","), std::string::npos)
                << "kill " << kill << ": " << first;
        }
        std::filesystem::remove(lines);
        const Saved now = ReadStore();
        EXPECT_TRUE(data.Starting(std::string(platform::Prefs::kFileName) + ".corrupt").empty()) << "kill " << kill;
        EXPECT_TRUE(data.Starting("playerdata.txt.bad").empty()) << "kill " << kill;
        EXPECT_GE(now.coins, saved.coins) << "kill " << kill;
        EXPECT_GE(now.levelUi, saved.levelUi) << "kill " << kill;
        saved = now;
    }
    EXPECT_GT(resumed, 0) << "no run lived long enough to finish a level";
    EXPECT_GT(saved.levelUi, 1) << "nothing was ever won and saved";
}

}  // namespace
