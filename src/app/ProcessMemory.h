#pragma once

#include <cstdint>
#include <optional>

namespace app {

// What the process holds in memory, for --stats and the memory tests.
struct ProcessMemory {
    // Bytes handed out by malloc and not yet freed (the C++ heap included), the whole process's: in a
    // window that includes what the GL driver allocates for the game (its buffers, compiled shaders).
    static std::uint64_t HeapBytes();
    static std::optional<std::uint64_t> ResidentBytes();      // VmRSS: pages in memory, mapped libraries included
    static std::optional<std::uint64_t> PeakResidentBytes();  // VmHWM: the most resident so far
};

}  // namespace app
