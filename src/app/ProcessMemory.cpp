/*
 * Reads three separate memory figures from the game heap's counter, the C library and the kernel,
 * each scaled to units of 10^6 bytes.
 */
#include "app/ProcessMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/core/GameHeap.h"

#include <fstream>
#include <sstream>
#include <string>

namespace app {

std::optional<double> GameHeapPeakMB() {
    // An uncounted heap reports nothing, so that it cannot be taken for a peak of 0.
    if (!platform::GameHeap::Counted()) return std::nullopt;
    return static_cast<double>(platform::GameHeap::PeakBytes()) / 1e6;
}

std::optional<double> MallocInUseMB() {
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / 1e6;  // small chunks in use, and mapped ones
#else
    return std::nullopt;
#endif
}

std::optional<double> PeakResidentMB() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("VmHWM:", 0) != 0) continue;
        std::istringstream fields(line.substr(6));
        double kilobytes = 0.0;
        // The kernel's kB are 1024 bytes: 100000 kB gives 102.4 MB.
        if (fields >> kilobytes) return kilobytes * 1024.0 / 1e6;
    }
    return std::nullopt;
}

}  // namespace app
