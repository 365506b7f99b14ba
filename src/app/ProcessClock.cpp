/*
 * Gives the process's age by subtracting its start time from the present, both in seconds since
 * boot. If either reading fails, or the start lies after the present, it counts from the moment
 * this module's static was set up, which leaves out exec and loading.
 */
#include "app/ProcessClock.h"

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace app {

namespace {

const std::chrono::steady_clock::time_point kLoaded = std::chrono::steady_clock::now();

// The process's start in seconds since boot: field 22 of /proc/self/stat, counted after the command
// name's closing parenthesis (the name itself may hold spaces and parentheses).
std::optional<double> StartSinceBoot() {
    std::ifstream in("/proc/self/stat");
    std::string stat;
    if (!std::getline(in, stat)) return std::nullopt;
    // The last parenthesis is sought because the name may contain some itself.
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    // The text after the name begins with field 3, hence the first index.
    for (int index = 3; index <= 22 && fields >> field; ++index)
        if (index == 22) {
            const long ticks = sysconf(_SC_CLK_TCK);
            if (ticks <= 0) return std::nullopt;
            // With 100 ticks a second, 12345 becomes 123.45 s.
            return std::stod(field) / static_cast<double>(ticks);
        }
    return std::nullopt;
}

std::optional<double> NowSinceBoot() {
    timespec now{};
    // This clock runs on through a suspend, as the kernel's start time does.
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) return std::nullopt;
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

double MillisecondsSinceProcessStart() {
    const std::optional<double> start = StartSinceBoot();
    const std::optional<double> now = NowSinceBoot();
    if (start && now && *now >= *start) return (*now - *start) * 1000.0;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kLoaded).count();
}

}  // namespace app
