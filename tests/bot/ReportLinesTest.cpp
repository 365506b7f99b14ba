/*
 * Pins the exact JSON text of LevelReport and RunSummary, so a renamed key, a reordered field or a
 * changed number format fails here.
 */
#include <gtest/gtest.h>

#include "bot/LevelReport.h"
#include "bot/RunSummary.h"

namespace {

TEST(ReportLinesTest, ALevelAndTheSummaryReadAsOneJsonObjectALine) {
    const LevelReport won{1, 1, true, "share", 1234, 1150, 300, 120, 20};
    EXPECT_EQ(won.Json(),
              R"({"level":1,"shown":1,"result":"win","cause":"share","frames":1234,"play":1150,"player":300,"rival":120,"free":20})");
    const LevelReport lost{4, 11, false, "obstacle", 363, 290, 5, 0, 160};
    EXPECT_EQ(lost.Json(),
              R"({"level":4,"shown":11,"result":"lose","cause":"obstacle","frames":363,"play":290,"player":5,"rival":0,"free":160})");
    RunSummary summary;
    // The same loss is added twice and counts twice: 3 levels, 1 win, 2 losses.
    summary.Add(won);
    summary.Add(lost);
    summary.Add(lost);
    summary.frames = 9000;
    // Seconds print with two decimals, so 1.5 reads 1.50.
    summary.seconds = 1.5;
    EXPECT_EQ(summary.Json(), R"({"summary":{"levels":3,"wins":1,"losses":2,"frames":9000,"seconds":1.50}})");
}

}  // namespace
