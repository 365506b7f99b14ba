#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// What --stats prints on exit: the start-up time (process start to the end of the first frame drawn
// with a level in) and the frame times from that frame on: the wall time of a frame's work (input,
// update, physics, drawing and the swap), the pacer's sleep left out.
class FrameStats {
public:
    void AddFrame(double milliseconds);         // a frame after the start-up
    void SetStartup(double milliseconds) { startup_ = milliseconds; }
    bool HasStartup() const { return startup_.has_value(); }
    std::size_t Frames() const { return frames_.size(); }
    double Percentile(double fraction) const;   // nearest rank, 0 < fraction <= 1; 0 without frames
    // One JSON line, times in ms; start-up null if never reached; `more`: further fields ("name":value,...).
    std::string Report(const std::string& more = {}) const;

private:
    std::vector<double> frames_;
    std::optional<double> startup_;
};

}  // namespace app
