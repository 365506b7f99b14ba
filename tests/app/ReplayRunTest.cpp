/*
 * Runs the game's binary as a child process to check that a replay prints the same digest line as
 * its recording, and that refusals exit with 1 and usage errors with 2. Boardcut collects the exit
 * code and output, and DigestLine picks out the line to compare. The fixture supplies the replay
 * path and the asset argument the runs share.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>

#include "platform/data/TestAssets.h"
#include "platform/prefs/TempDataFolder.h"

namespace {

struct ProcessRun {
    // Stays -1, which no real exit status can equal, when the pipe cannot be opened or the shell
    // does not exit normally.
    int code = -1;
    std::string out;  // stdout and stderr
};

ProcessRun Boardcut(const std::string& arguments) {
    const std::string command = std::string(BOARDCUT_BINARY) + " " + arguments + " 2>&1";
    ProcessRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    // Reads to end of file before pclose, so the child cannot block on a full pipe or lose its
    // reader.
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) run.out.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string DigestLine(const std::string& out) {
    const auto at = out.find("{\"digest\":");
    // With no newline after the digest, npos - at is still at least the length left, so substr
    // takes the rest.
    return at == std::string::npos ? "" : out.substr(at, out.find('\n', at) - at);
}

class ReplayRunTest : public ::testing::Test {
  protected:
    // Must be declared before file, whose initialiser uses it.
    platform::testing::TempDataFolder folder;
    const std::string file = (folder / "run.replay").string();
    const std::string assets = " --assets " BOARDCUT_SOURCE_DIR "/assets";
};

TEST_F(ReplayRunTest, AHeadlessRunReplaysToTheSameDigest) {
    const ProcessRun recorded = Boardcut("--headless --frames 240 --seed 5 --data-dir " + (folder / "data").string() +
                                  " --record " + file + assets);
    ASSERT_EQ(recorded.code, 0) << recorded.out;
    const std::string digest = DigestLine(recorded.out);
    // Without this, two runs that both print no digest would compare equal.
    ASSERT_NE(digest, "");
    EXPECT_NE(digest.find("\"frames\":240"), std::string::npos) << digest;
    // No seed or frame count is passed, so a matching digest cannot come from repeating the flags.
    const ProcessRun replayed = Boardcut("--headless --replay " + file + assets);
    ASSERT_EQ(replayed.code, 0) << replayed.out;
    EXPECT_EQ(DigestLine(replayed.out), digest);
}

TEST_F(ReplayRunTest, ADamagedFileOrAnotherBuildIsRefused) {
    ASSERT_EQ(Boardcut("--headless --frames 30 --data-dir " + (folder / "data").string() + " --record " + file + assets).code, 0);
    const auto size = std::filesystem::file_size(file);
    const std::string cut = (folder / "cut.replay").string();
    std::filesystem::copy_file(file, cut);
    // Losing the last three bytes is enough to count as damage.
    std::filesystem::resize_file(cut, size - 3);
    const ProcessRun damaged = Boardcut("--headless --replay " + cut + assets);
    EXPECT_EQ(damaged.code, 1);
    EXPECT_NE(damaged.out.find("cannot replay " + cut + ": damaged:"), std::string::npos) << damaged.out;
    const std::string none = (folder / "none.replay").string();
    const ProcessRun missing = Boardcut("--headless --replay " + none + assets);
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.out.find("boardcut: cannot replay " + none + ": No such file or directory\n"), std::string::npos)
        << missing.out;

    // Other assets are another build, whatever its version says.
    const platform::testing::TestAssets other;
    other.Write("build.json", R"({"scenes": ["Start"]})");
    const ProcessRun foreign = Boardcut("--headless --replay " + file + " --assets " + other.Folder().string());
    EXPECT_EQ(foreign.code, 1);
    EXPECT_NE(foreign.out.find("it was recorded by build"), std::string::npos) << foreign.out;
    // No digest means the refusal came before a run was reported.
    EXPECT_EQ(DigestLine(foreign.out), "");
}

TEST_F(ReplayRunTest, FlagsThatCannotGoTogetherAreUsageErrors) {
    EXPECT_EQ(Boardcut("--headless --record a --replay b").code, 2);
    // Nothing was recorded to this path, and a missing file exits with 1, so 2 shows the flags are
    // judged first.
    EXPECT_EQ(Boardcut("--headless --replay " + file + " --data-dir " + folder.Path().string() + assets).code, 2);
    EXPECT_EQ(Boardcut("--record " + file + assets).code, 2);  // a window without --fixed-dt
    EXPECT_EQ(Boardcut("--headless --replay").code, 2);
}

}  // namespace
