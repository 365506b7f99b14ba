#pragma once

namespace app {

// Milliseconds since the kernel started this process (exec included, before any of our code ran), read
// from /proc/self/stat in clock ticks (10 ms on most kernels); where that cannot be read, since the
// program's static start-up instead.
double MillisecondsSinceProcessStart();

}  // namespace app
