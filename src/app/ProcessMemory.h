#pragma once

#include <optional>

namespace app {

// What the process holds in memory, in MB (10^6 bytes), where it can be told (nullopt elsewhere).
// The game's own heap at its peak (platform::GameHeap: what the game's code, Bullet and SQLite hold).
std::optional<double> GameHeapPeakMB();
// Everything malloc has handed out and not had back (glibc's mallinfo2): the game's own heap and, in a
// window, the GL driver's (its shader compiler's work, its buffers and copies of textures) and the
// windowing libraries'.
std::optional<double> MallocInUseMB();
// The resident set's peak (VmHWM): mapped code counts too, a software GL driver's libLLVM among it.
std::optional<double> PeakResidentMB();

}  // namespace app
