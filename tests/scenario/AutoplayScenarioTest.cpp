#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenario/BotRun.h"

namespace scenario {
namespace {

TEST(AutoplayScenarioTest, TheBotPlaysThroughTheButtonsAndTheSameSeedGivesTheSameLines) {
    const std::vector<std::string> first = BotRun(3, 2);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].rfind(R"({"level":1,"shown":1,"result":")", 0), 0u) << first[0];
    // A win moves on to level 2, shown as 2; a loss retries level 1.
    const bool wonFirst = first[0].find(R"("result":"win")") != std::string::npos;
    EXPECT_EQ(first[1].rfind(wonFirst ? R"({"level":2,"shown":2,)" : R"({"level":1,"shown":1,)", 0), 0u) << first[1];
    EXPECT_EQ(BotRun(3, 2), first);
}

}  // namespace
}  // namespace scenario
