#include "platform/analytics/Analytics.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/log/LogCapture.h"
#include "platform/prefs/TempDataFolder.h"

namespace platform {
namespace {

std::vector<std::string> Reports(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool Has(const std::string& line, const std::string& part) { return line.find(part) != std::string::npos; }

TEST(AnalyticsTest, EachReportIsOneJsonLineInTheDataFolder) {
    testing::TempDataFolder folder;
    Analytics analytics;
    analytics.GameStarted("3");
    analytics.GameFinished(true, 912.0, "4");
    const auto lines = Reports(folder / Analytics::kFileName);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(Has(lines[0], R"("event":"game_started","fields":{"level":"3"})")) << lines[0];
    EXPECT_TRUE(Has(lines[1], R"("event":"game_finished","fields":{"level":"4","levelComplete":true,"score":912.0})"))
        << lines[1];
    EXPECT_TRUE(Has(lines[0], R"Z("time":"20)Z") && Has(lines[0], R"(Z"})")) << lines[0];  // UTC, ISO 8601
    EXPECT_EQ(analytics.Reported(), 2u);
}

// A file that cannot be written loses its reports with one warning; a link is never written through.
TEST(AnalyticsTest, AFailedWriteIsOneWarningAndALinkIsNotFollowed) {
    testing::TempDataFolder folder;
    const std::filesystem::path outside = folder / "outside.txt";
    std::filesystem::create_symlink(outside, folder / Analytics::kFileName);
    LogCapture log;
    Analytics analytics;
    analytics.GameStarted("1");
    analytics.GameStarted("2");
    EXPECT_EQ(analytics.Reported(), 0u);
    EXPECT_FALSE(std::filesystem::exists(outside));
    EXPECT_EQ(log.Warnings().size(), 1u);
}

// A whole report line: one JSON object, nothing glued to it.
bool Whole(const std::string& line) {
    return line.rfind(R"({"event":)", 0) == 0 && line.size() > 3 && line.substr(line.size() - 3) == R"(Z"})" &&
           line.find("}{") == std::string::npos;
}

// A write cut short (a file-size limit here, a full disk alike) is cut back to where its line began, so
// the next report starts a line of its own; a line a killed run tore is ended before the next one.
TEST(AnalyticsTest, AReaderSeesOnlyWholeLines) {
    testing::TempDataFolder folder;
    const std::filesystem::path file = folder / Analytics::kFileName;
    Analytics().GameStarted("1");
    const auto size = std::filesystem::file_size(file);
    const int code = testing::RunInChild([size] {
        const LogCapture quiet;
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit tight{size + 20, limit.rlim_max};  // room for part of a line
        ::setrlimit(RLIMIT_FSIZE, &tight);
        Analytics analytics;
        analytics.GameStarted("2");
        return analytics.Reported() == 0 && quiet.Warnings().size() == 1 ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(std::filesystem::file_size(file), size);
    Analytics().GameStarted("3");
    std::vector<std::string> lines = Reports(file);
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines) EXPECT_TRUE(Whole(line)) << line;

    std::ofstream(file, std::ios::app) << R"({"event":"game_sta)";  // torn by a kill, no newline
    Analytics().GameStarted("4");
    lines = Reports(file);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(Whole(lines[3])) << lines[3];
}

}  // namespace
}  // namespace platform
