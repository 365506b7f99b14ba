#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {

namespace {

std::string Fixed(const double value, const int decimals = 2) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

void FrameStats::AddFrame(const double milliseconds) { frames_.push_back(milliseconds); }

void FrameStats::AddSceneScale(const double scale) {
    sceneScaleSum_ += scale;
    ++sceneScaleFrames_;
}

void FrameStats::NoteHeap(const double megabytes) { heap_ = std::max(heap_.value_or(0.0), megabytes); }

double FrameStats::Percentile(const double fraction) const {
    if (frames_.empty()) return 0.0;
    std::vector<double> sorted = frames_;
    const double rank = std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(sorted.size()));
    const std::size_t index = std::clamp<std::size_t>(static_cast<std::size_t>(rank), 1, sorted.size()) - 1;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(index), sorted.end());
    return sorted[index];
}

std::string FrameStats::Report(const std::string& more) const {
    std::string line = "{\"stats\":{\"frames\":" + std::to_string(frames_.size()) +
                       ",\"medianMs\":" + Fixed(Percentile(0.5)) + ",\"p95Ms\":" + Fixed(Percentile(0.95)) +
                       ",\"p99Ms\":" + Fixed(Percentile(0.99)) +
                       ",\"startupMs\":" + (startup_ ? Fixed(*startup_) : std::string("null"));
    if (sceneScaleFrames_ > 0)
        line += ",\"sceneScale\":" + Fixed(sceneScaleSum_ / static_cast<double>(sceneScaleFrames_));
    if (heap_) line += ",\"heapMB\":" + Fixed(*heap_, 1);
    if (peakResident_) line += ",\"rssMB\":" + Fixed(*peakResident_, 1);
    if (!more.empty()) line += "," + more;
    return line + "}}";
}

}  // namespace app
