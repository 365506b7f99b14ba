#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// What --stats prints on exit: the start-up time (process start to the end of the first frame drawn
// with a level in) and the frame times from that frame on: the wall time of a frame's work (input,
// update, physics, drawing and the swap), the pacer's sleep left out. In a window also the mean share of
// the resolution the scene was drawn at, and where the process can tell, its heap at the most it was
// seen (sampled) and its resident set's peak (see ProcessMemory.h).
class FrameStats {
public:
    void AddFrame(double milliseconds);         // a frame after the start-up
    void AddSceneScale(double scale);           // the scene's share of the resolution in a frame
    void NoteHeap(double megabytes);            // a sample of the heap in use; the largest is kept
    void SetPeakResident(double megabytes) { peakResident_ = megabytes; }
    void SetStartup(double milliseconds) { startup_ = milliseconds; }
    bool HasStartup() const { return startup_.has_value(); }
    std::size_t Frames() const { return frames_.size(); }
    double Percentile(double fraction) const;   // nearest rank, 0 < fraction <= 1; 0 without frames
    // One JSON line, times in ms; start-up null if never reached; `more`: further fields ("name":value,...).
    std::string Report(const std::string& more = {}) const;

private:
    std::vector<double> frames_;
    std::optional<double> startup_;
    double sceneScaleSum_ = 0.0;
    std::size_t sceneScaleFrames_ = 0;
    std::optional<double> heap_;
    std::optional<double> peakResident_;
};

}  // namespace app
