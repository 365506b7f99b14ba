#pragma once

#include <optional>

namespace app {

// What the process holds in memory, in MB (10^6 bytes), where the C library and /proc can say (glibc on
// Linux; nullopt elsewhere).
// The heap: every byte malloc has handed out and not had back (mallinfo2), the game's own and, in a
// window, the GL driver's too (its shader compiler's work, buffers and copies of textures).
std::optional<double> HeapInUseMB();
// The resident set's peak (VmHWM): mapped code counts too, a software GL driver's libLLVM among it.
std::optional<double> PeakResidentMB();

}  // namespace app
