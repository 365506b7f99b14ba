/*
 * Averages nothing: it gathers frame costs into a window, takes a high percentile as that window's
 * cost and moves the level at most once per window. Late windows step down and lengthen the pause
 * for that level; the others may step up. A remembered step up shortens the next window and gives
 * a late verdict its way back.
 */
#include "platform/render/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace platform {

void RenderScale::AddFrame(const double costMs, const double budgetMs) {
    ++frame_;
    window_.push_back(costMs);
    const std::size_t size = steppedUpFrom_ >= 0 ? kProbeWindow : kWindow;
    if (window_.size() < size) return;
    // For 20 costs the index is 1799 / 100 - 1 = 16, so the three highest are passed over; for 8
    // it is 6, passing over one.
    const auto rank = window_.begin() + static_cast<std::ptrdiff_t>((size * 85 + 99) / 100 - 1);  // nearest rank
    std::nth_element(window_.begin(), rank, window_.end());
    const double cost = *rank;
    window_.clear();
    if (budgetMs > 0.0) Judge(cost, budgetMs);
}

void RenderScale::Judge(const double cost, const double budget) {
    if (cost > (cost_ == Cost::Work ? kLate : kMissed) * budget) {
        StepDown(cost, budget);
        return;
    }
    steppedUpFrom_ = -1;  // the step up held
    if (level_ == 0 || !MayTry(level_ - 1)) return;
    const double up = ScaleOf(level_ - 1) / ScaleOf(level_);
    const bool room = cost_ == Cost::Work && cost * up * up < kAim * budget;
    const bool calm = frame_ - changedAt_ >= std::max(kFirstPause, trials_[static_cast<std::size_t>(level_ - 1)].pause);
    if (room || calm) StepUp();
}

// Just after a step up, back to where it came from; otherwise as far as the cost says.
void RenderScale::StepDown(const double cost, const double budget) {
    Trial& trial = trials_[static_cast<std::size_t>(level_)];
    trial.lateAt = frame_;
    trial.pause = trial.pause == 0 ? kFirstPause : std::min(2 * trial.pause, kLongestPause);
    int level = steppedUpFrom_;
    if (level < 0) {
        // At level 0 with a budget of 16 and a cost of 40, wanted is about 0.57, which picks 0.55.
        const double wanted = ScaleOf(level_) * std::sqrt(kAim * budget / cost);
        level = level_ + 1;
        while (level < kLowestLevel && ScaleOf(level) > wanted) ++level;
    }
    steppedUpFrom_ = -1;
    // The late trial is already recorded by now, even when no lower level is left.
    if (level_ == kLowestLevel) return;
    level_ = std::min(level, kLowestLevel);
    changedAt_ = frame_;
}

void RenderScale::StepUp() {
    steppedUpFrom_ = level_--;
    changedAt_ = frame_;
}

bool RenderScale::MayTry(const int level) const {
    const Trial& trial = trials_[static_cast<std::size_t>(level)];
    return trial.pause == 0 || frame_ - trial.lateAt >= trial.pause;
}

}  // namespace platform
