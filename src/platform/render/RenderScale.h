#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace platform {

// Dynamic resolution: the share of the window's width and height the 3D scene is drawn at (the UI always
// gets the window's every pixel), one of kScales. Below the whole resolution the scene needs a pass of its
// own over the window, which a software rasteriser pays about as much for as it saves at 0.75: so the
// first step down goes to 0.65, and on to 0.5 in steps of 0.05.
// It follows what the frames cost against the frame budget, judged over windows of kWindow frames by
// their 85th percentile (a window's two or three hitches, a scene load or a shader's first use, are not
// a trend):
//   - late (over kLate of the budget): down at once, as far as the cost says (taking a scene's pixels to
//     cost in proportion to the scale squared), at least a step; just after a step up, back to where it
//     came from, judged after kProbeWindow frames so that a step too far shows for a few frames only;
//   - room (a step up would still cost under kAim of the budget by the same rule): a step up;
//   - calm (no late window for a pause): a step up to try, a step that ran late being tried again only
//     after a pause that doubles each time it runs late (kFirstPause frames at first, at most
//     kLongestPause).
// What a frame costs is its work (the desktop: input to the end of the swap, the pacer's sleep left out)
// or, where the drawing happens elsewhere and only the pace shows it (a browser, whose frames come at the
// display's rate however little they cost), the interval between frames: late there when frames are
// missed (over kMissed of the budget); such a cost never shows room, only calm.
class RenderScale {
public:
    enum class Cost { Work, Interval };

    static constexpr std::array<float, 5> kScales{1.0f, 0.65f, 0.6f, 0.55f, 0.5f};
    static constexpr float kLowest = 0.5f;
    static constexpr int kWindow = 20;
    static constexpr int kProbeWindow = 8;
    static constexpr double kLate = 0.9;
    static constexpr double kMissed = 1.25;
    static constexpr double kAim = 0.8;
    static constexpr std::uint64_t kFirstPause = 300;
    static constexpr std::uint64_t kLongestPause = 7200;

    explicit RenderScale(Cost cost = Cost::Work) : cost_(cost) {}

    void AddFrame(double costMs, double budgetMs);  // a frame that was drawn at Scale()
    float Scale() const { return kScales[static_cast<std::size_t>(level_)]; }

private:
    static constexpr int kLowestLevel = static_cast<int>(kScales.size()) - 1;

    struct Trial {
        std::uint64_t lateAt = 0;  // the frame a level last ran late
        std::uint64_t pause = 0;   // frames before it is tried again; 0 if it never ran late
    };

    static float ScaleOf(int level) { return kScales[static_cast<std::size_t>(level)]; }
    void Judge(double cost, double budget);
    void StepDown(double cost, double budget);
    void StepUp();
    bool MayTry(int level) const;

    Cost cost_;
    int level_ = 0;
    std::vector<double> window_;
    std::array<Trial, kScales.size()> trials_{};
    std::uint64_t frame_ = 0;
    std::uint64_t changedAt_ = 0;
    int steppedUpFrom_ = -1;  // the level of the last step up, until its first window is judged
};

}  // namespace platform
