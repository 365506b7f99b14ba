/*
 * Counts frame times in a histogram, so memory stays fixed however long the run, and reports
 * percentiles as one JSON line. AddFrame turns a time into ticks and counts it in a bucket;
 * Percentile walks the buckets upwards and turns the one it stops at back into a time. BucketOf
 * and MillisecondsOf mirror each other and must change together.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>

namespace app {

namespace {

// Above the exact range each doubling of the time is cut into 2^kFineBits buckets; times past
// 2^kTopBit ticks (four months) share the last one.
constexpr int kExactBits = std::countr_zero(FrameStats::kExactTicks);
// 512 buckets per doubling keep a bucket's middle within about 0.1% of the times in it. kExactBits
// must not be smaller than this, or the shift in BucketOf goes negative.
constexpr int kFineBits = 9;
constexpr int kTopBit = 40;
constexpr std::size_t kBuckets = FrameStats::kExactTicks + (static_cast<std::size_t>(kTopBit - kExactBits) << kFineBits);

// A tick is a hundredth of a millisecond: 16.67 ms gives 1667. The clamp comes before the cast, as
// converting a negative double to an unsigned integer can be undefined.
std::uint64_t Ticks(const double milliseconds) {
    constexpr double kMostTicks = static_cast<double>((std::uint64_t{1} << kTopBit) - 1);
    return static_cast<std::uint64_t>(std::round(std::clamp(milliseconds * 100.0, 0.0, kMostTicks)));
}

std::size_t BucketOf(const std::uint64_t ticks) {
    if (ticks < FrameStats::kExactTicks) return static_cast<std::size_t>(ticks);
    const int top = static_cast<int>(std::bit_width(ticks)) - 1;  // kExactBits .. kTopBit - 1
    const int shift = top - kFineBits;
    // For 100000 ticks past the exact range, top is 16 and shift 7: 100000 >> 7 is 781, less the
    // leading 512 leaves 269.
    const std::uint64_t fine = (ticks >> shift) - (std::uint64_t{1} << kFineBits);
    return FrameStats::kExactTicks + (static_cast<std::size_t>(top - kExactBits) << kFineBits) +
           static_cast<std::size_t>(fine);
}

// The time a bucket stands for: its own tick in the exact range, the middle of its span above.
double MillisecondsOf(const std::size_t bucket) {
    if (bucket < FrameStats::kExactTicks) return static_cast<double>(bucket) / 100.0;
    const std::size_t above = bucket - FrameStats::kExactTicks;
    const int shift = static_cast<int>(above >> kFineBits) + kExactBits - kFineBits;
    const std::uint64_t fine = (above & ((std::size_t{1} << kFineBits) - 1)) + (std::uint64_t{1} << kFineBits);
    // The same bucket gives 781 << 7 = 99968; half its span of 128 makes 100032 ticks, or 1000.32
    // ms.
    const std::uint64_t low = fine << shift;
    return (static_cast<double>(low) + static_cast<double>(std::uint64_t{1} << shift) / 2.0) / 100.0;
}

std::string Fixed(const double value, const int decimals = 2) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

void FrameStats::AddFrame(const double milliseconds) {
    if (counts_.empty()) counts_.assign(kBuckets, 0);
    ++counts_[BucketOf(Ticks(milliseconds))];
    ++frames_;
}

void FrameStats::AddSceneScale(const double scale) {
    sceneScaleSum_ += scale;
    ++sceneScaleFrames_;
}

void FrameStats::NoteMalloc(const double megabytes) { malloc_ = std::max(malloc_.value_or(0.0), megabytes); }

double FrameStats::Percentile(const double fraction) const {
    if (frames_ == 0) return 0.0;
    // Nearest rank: of 10 frames, 0.5 picks the 5th shortest and 0.95 the 10th.
    const double rank = std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(frames_));
    const std::uint64_t wanted = std::clamp<std::uint64_t>(static_cast<std::uint64_t>(rank), 1, frames_);
    std::uint64_t seen = 0;
    for (std::size_t bucket = 0; bucket < counts_.size(); ++bucket) {
        seen += counts_[bucket];
        if (seen >= wanted) return MillisecondsOf(bucket);
    }
    return MillisecondsOf(counts_.size() - 1);
}

std::string FrameStats::Times() const {
    return "\"frames\":" + std::to_string(frames_) + ",\"medianMs\":" + Fixed(Percentile(0.5)) +
           ",\"p95Ms\":" + Fixed(Percentile(0.95)) + ",\"p99Ms\":" + Fixed(Percentile(0.99));
}

std::string FrameStats::Report(const std::string& more) const {
    std::string line = "{\"stats\":{" + Times() +
                       ",\"startupMs\":" + (startup_ ? Fixed(*startup_) : std::string("null"));
    if (sceneScaleFrames_ > 0)
        line += ",\"sceneScale\":" + Fixed(sceneScaleSum_ / static_cast<double>(sceneScaleFrames_));
    if (heap_) line += ",\"heapMB\":" + Fixed(*heap_, 1);
    if (malloc_) line += ",\"mallocMB\":" + Fixed(*malloc_, 1);
    if (peakResident_) line += ",\"rssMB\":" + Fixed(*peakResident_, 1);
    // Goes in as it stands, so it must be finished JSON members without a leading comma.
    if (!more.empty()) line += "," + more;
    return line + "}}";
}

}  // namespace app
