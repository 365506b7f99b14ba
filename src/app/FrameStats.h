#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What --stats prints on exit: the start-up time (process start to the end of the first frame drawn
// with a level in) and the frame times from that frame on: the wall time of a frame's work (input,
// update, physics, drawing and the swap), the pacer's sleep left out. In a window also the mean share of
// the resolution the scene was drawn at, and where the process can tell, the game's own heap at its peak,
// the most malloc was seen holding (sampled) and the resident set's peak (see ProcessMemory.h).
// The frame times are kept as a histogram, so a run of any length holds the same few hundred kilobytes:
// to the 0.01 ms the report prints up to kExactTicks, and within 0.2 % above.
class FrameStats {
public:
    void AddFrame(double milliseconds);         // a frame after the start-up; below 0 counts as 0
    void AddSceneScale(double scale);           // the scene's share of the resolution in a frame
    void SetHeap(double megabytes) { heap_ = megabytes; }
    void NoteMalloc(double megabytes);          // a sample of what malloc holds; the largest is kept
    void SetPeakResident(double megabytes) { peakResident_ = megabytes; }
    void SetStartup(double milliseconds) { startup_ = milliseconds; }
    bool HasStartup() const { return startup_.has_value(); }
    std::uint64_t Frames() const { return frames_; }
    double Percentile(double fraction) const;   // nearest rank, 0 < fraction <= 1; 0 without frames
    std::size_t Buckets() const { return counts_.size(); }  // what the histogram holds, fixed once a frame is in
    // "frames":...,"medianMs":...,"p95Ms":...,"p99Ms":... (ms)
    std::string Times() const;
    // One JSON line, times in ms; start-up null if never reached; `more`: further fields ("name":value,...).
    std::string Report(const std::string& more = {}) const;

    static constexpr std::uint64_t kExactTicks = 1u << 14;  // 163.84 ms in ticks of 0.01 ms

private:
    std::vector<std::uint64_t> counts_;  // frames per bucket, made with the first frame
    std::uint64_t frames_ = 0;
    std::optional<double> startup_;
    double sceneScaleSum_ = 0.0;
    std::size_t sceneScaleFrames_ = 0;
    std::optional<double> heap_;
    std::optional<double> malloc_;
    std::optional<double> peakResident_;
};

}  // namespace app
