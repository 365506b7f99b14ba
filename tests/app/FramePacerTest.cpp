/*
 * Checks how long FramePacer::Pause says to sleep, given the time a frame has taken, the game's
 * cap and the display's rate. The times are plain inputs, so nothing here really waits.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "app/FramePacer.h"

namespace app {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

// A frame is held to the game's cap whatever the display does, and otherwise to the display's rate
// unless the swap already waited for the display.
TEST(FramePacer, SleepsOutTheFrameOnlyWhenNothingElseHeldItBack) {
    struct Case {
        microseconds elapsed;
        int targetFps, displayHz;
        microseconds pause;
        const char* why;
    };
    // A 60 Hz frame lasts about 16666 µs, so 2000 µs of work leaves 14666; a cap of 10 allows
    // 100000 µs, so 16000 leaves 84000. The 13000 µs row would leave 3666 but expects 0, because
    // with no cap a frame that close to the refresh counts as held by the display.
    const Case cases[] = {
        {microseconds(2000), -1, 60, microseconds(14666), "a software swap that did not wait: sleep to 60 Hz"},
        {microseconds(2000), -1, 0, microseconds(14666), "a display without a rate counts as 60 Hz"},
        {microseconds(2000), -1, 144, microseconds(4944), "a faster display"},
        {microseconds(16000), -1, 60, microseconds(0), "vsync waited: on at once"},
        {microseconds(13000), -1, 60, microseconds(0), "vsync returned a little early: no sleep past the refresh"},
        {microseconds(40000), -1, 60, microseconds(0), "a slow frame"},
        {microseconds(16000), 10, 60, microseconds(84000), "the game's cap holds through vsync"},
        {microseconds(2000), 30, 60, microseconds(31333), "a cap under the display's rate"},
        {microseconds(120000), 10, 60, microseconds(0), "a frame slower than the cap"},
    };
    for (const Case& c : cases) {
        const auto pause = std::chrono::duration_cast<microseconds>(FramePacer::Pause(c.elapsed, c.targetFps, c.displayHz));
        // The 2 µs tolerance absorbs rounding, since 1/60 s is not a whole number of microseconds.
        EXPECT_NEAR(static_cast<double>(pause.count()), static_cast<double>(c.pause.count()), 2.0) << c.why;
    }
}

}  // namespace
}  // namespace app
