#include "platform/analytics/Analytics.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace platform
