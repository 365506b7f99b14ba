#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {

namespace {

std::string Milliseconds(const double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

}  // namespace

void FrameStats::AddFrame(const double milliseconds) { frames_.push_back(milliseconds); }

double FrameStats::Percentile(const double fraction) const {
    if (frames_.empty()) return 0.0;
    std::vector<double> sorted = frames_;
    const double rank = std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(sorted.size()));
    const std::size_t index = std::clamp<std::size_t>(static_cast<std::size_t>(rank), 1, sorted.size()) - 1;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(index), sorted.end());
    return sorted[index];
}

std::string FrameStats::Report(const std::string& more) const {
    return "{\"stats\":{\"frames\":" + std::to_string(frames_.size()) + ",\"medianMs\":" + Milliseconds(Percentile(0.5)) +
           ",\"p95Ms\":" + Milliseconds(Percentile(0.95)) + ",\"p99Ms\":" + Milliseconds(Percentile(0.99)) +
           ",\"startupMs\":" + (startup_ ? Milliseconds(*startup_) : std::string("null")) +
           (more.empty() ? "" : "," + more) + "}}";
}

}  // namespace app
