#include <gtest/gtest.h>

#include "app/FrameStats.h"

namespace app {
namespace {

// Nearest-rank percentiles over the frames after the start-up; the report is one JSON line.
TEST(FrameStats, PercentilesByNearestRankAndOneReportLine) {
    FrameStats stats;
    EXPECT_EQ(stats.Percentile(0.5), 0.0);
    EXPECT_EQ(stats.Report(), R"({"stats":{"frames":0,"medianMs":0.00,"p95Ms":0.00,"p99Ms":0.00,"startupMs":null}})");
    for (int ms = 100; ms >= 1; --ms) stats.AddFrame(ms);  // 1..100 ms, in any order
    stats.SetStartup(250.5);
    EXPECT_EQ(stats.Percentile(0.5), 50.0);
    EXPECT_EQ(stats.Percentile(0.95), 95.0);
    EXPECT_EQ(stats.Percentile(0.99), 99.0);
    EXPECT_EQ(stats.Percentile(1.0), 100.0);
    EXPECT_EQ(stats.Percentile(0.001), 1.0);
    EXPECT_EQ(stats.Report(), R"({"stats":{"frames":100,"medianMs":50.00,"p95Ms":95.00,"p99Ms":99.00,"startupMs":250.50}})");
    FrameStats one;
    one.AddFrame(7.25);
    EXPECT_EQ(one.Percentile(0.99), 7.25);
}

// In a window the line also has the mean scale the scene was drawn at; where memory can be read, the
// game's heap at its peak, the largest sample of what malloc holds and the resident set's peak.
TEST(FrameStats, TheSceneScaleAndTheMemoryFollowTheTimes) {
    FrameStats stats;
    stats.AddFrame(10);
    for (const double scale : {1.0, 0.5, 0.6}) stats.AddSceneScale(scale);
    stats.SetHeap(18.26);
    for (const double held : {20.0, 31.25, 25.0}) stats.NoteMalloc(held);
    stats.SetPeakResident(150.04);
    EXPECT_EQ(stats.Report(), R"({"stats":{"frames":1,"medianMs":10.00,"p95Ms":10.00,"p99Ms":10.00,"startupMs":null,)"
                              R"("sceneScale":0.70,"heapMB":18.3,"mallocMB":31.2,"rssMB":150.0}})");
}

// A frame time comes back to the 0.01 ms the report prints below 163.84 ms, and within 0.2 % above, up
// to times no frame takes; nonsense (below zero) reads as 0.
TEST(FrameStats, EachFrameTimeKeptToThePrecisionItIsPrintedWith) {
    struct Case {
        double ms;
        double expected;
        double tolerance;
    };
    const Case cases[] = {{0.0, 0.0, 0.0},        {-3.0, 0.0, 0.0},          {0.004, 0.0, 0.0},
                          {16.666, 16.67, 1e-9},  {163.83, 163.83, 1e-9},    {163.84, 163.84, 0.33},
                          {1234.5, 1234.5, 2.5},  {60000.0, 60000.0, 120.0}, {1e9, 1e9, 2e6}};
    for (const Case& c : cases) {
        FrameStats stats;
        stats.AddFrame(c.ms);
        EXPECT_NEAR(stats.Percentile(0.5), c.expected, c.tolerance) << c.ms << " ms";
    }
}

// A run of any length holds the same histogram: nothing kept per frame.
TEST(FrameStats, HoldsTheSameAfterAMillionFramesAsAfterOne) {
    FrameStats stats;
    stats.AddFrame(5.0);
    const std::size_t held = stats.Buckets();
    for (int frame = 0; frame < 1'000'000; ++frame) stats.AddFrame(4.0 + (frame % 1000) * 0.25);
    EXPECT_EQ(stats.Buckets(), held);
    EXPECT_EQ(stats.Frames(), 1'000'001u);
    EXPECT_EQ(stats.Percentile(0.5), 128.75);  // 0.25 ms steps from 4 ms, exact below 163.84 ms
}

}  // namespace
}  // namespace app
