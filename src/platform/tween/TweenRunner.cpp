#include "platform/tween/TweenRunner.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Ref.h"
#include "platform/tween/TweenChannel.h"
#include "platform/tween/TweenState.h"

namespace platform {

namespace {

bool TargetAlive(const TweenState& t) { return !t.life.expired(); }

// Progress written at the end of pass `pass` (0-based) at linear position `t` of that pass.
float Progress(const TweenState& s, const int pass, const float t) {
    switch (s.loopType) {
        case LoopType::Restart: return EaseValue(s.ease, t);
        case LoopType::Yoyo: return pass % 2 == 0 ? EaseValue(s.ease, t) : EaseValue(s.ease, 1.0f - t);
        case LoopType::Incremental: return static_cast<float>(pass) + EaseValue(s.ease, t);
    }
    return EaseValue(s.ease, t);
}

int PassesRun(const TweenState& s) {
    return s.duration > 0.0f ? static_cast<int>(std::floor(s.elapsed / s.duration)) : 0;
}

// The state after the last pass; an endless tween completes at the end of the pass it is in.
float EndProgress(const TweenState& s) {
    const int passes = s.loops > 0 ? s.loops : PassesRun(s) + 1;
    switch (s.loopType) {
        case LoopType::Restart: return 1.0f;
        case LoopType::Yoyo: return passes % 2 == 0 ? 0.0f : 1.0f;
        case LoopType::Incremental: return static_cast<float>(passes);
    }
    return 1.0f;
}

void Release(TweenState& s) {
    s.channel.reset();
    s.onComplete = nullptr;
}

// Runs one frame of a tween that has not ended.
void Step(TweenState& s, double dt) {
    if (!TargetAlive(s)) {  // the target went away: stop without a word
        s.ended = true;
        return;
    }
    if (s.delayLeft > 0.0f) {
        const double left = s.delayLeft - dt;
        if (left > 0.0) {
            s.delayLeft = static_cast<float>(left);
            return;
        }
        s.delayLeft = 0.0f;
        dt = -left;  // the rest of the frame counts toward the first pass
    }
    if (!s.captured) {
        s.channel->Capture();
        s.captured = true;
    }
    s.elapsed += dt;
    if (s.duration <= 0.0f || (s.loops > 0 && s.elapsed >= s.duration * static_cast<double>(s.loops))) {
        FinishTween(s);
        return;
    }
    const int pass = PassesRun(s);
    const float t = static_cast<float>((s.elapsed - pass * static_cast<double>(s.duration)) / s.duration);
    s.channel->Apply(Progress(s, pass, t));
}

}  // namespace

void FinishTween(TweenState& s) {
    if (s.ended) return;
    s.ended = true;
    if (!TargetAlive(s) || !s.channel) {
        Release(s);
        return;
    }
    if (!s.captured) {
        s.channel->Capture();
        s.captured = true;
    }
    s.channel->Apply(EndProgress(s));
    const auto onComplete = std::move(s.onComplete);
    Release(s);
    if (onComplete) onComplete();  // may start or kill tweens
}

TweenRunner::TweenRunner() = default;
TweenRunner::~TweenRunner() = default;

TweenHandle TweenRunner::Start(const Tracked& target, std::unique_ptr<TweenChannel> channel, const float duration) {
    auto state = std::make_shared<TweenState>();
    state->key = &target;
    state->life = target.LifeToken();
    state->channel = std::move(channel);
    state->duration = duration;
    tweens_.push_back(state);
    return TweenHandle(state);
}

int TweenRunner::Kill(const Tracked& target, const bool complete) {
    std::vector<std::shared_ptr<TweenState>> matching;
    for (const auto& t : tweens_)
        if (!t->ended && t->key == &target && TargetAlive(*t)) matching.push_back(t);
    return End(matching, complete);
}

int TweenRunner::KillAll(const bool complete) { return End(tweens_, complete); }

int TweenRunner::End(const std::vector<std::shared_ptr<TweenState>> snapshot, const bool complete) {
    // Works on a copy: completions may start or kill tweens.
    int killed = 0;
    for (const auto& t : snapshot) {
        if (t->ended) continue;
        ++killed;
        if (complete) {
            FinishTween(*t);
        } else {
            t->ended = true;
            Release(*t);
        }
    }
    Compact();
    return killed;
}

int TweenRunner::ActiveCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->ended; }));
}

int TweenRunner::CountOf(const Tracked& target) const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                          [&](const auto& t) { return !t->ended && t->key == &target && TargetAlive(*t); }));
}

void TweenRunner::Advance(const float scaledDt) {
    ++passDepth_;
    // Tweens started by a completion during this pass wait for the next frame.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The state, not its slot: Step may grow the list. It stays alive, as nothing leaves the list
        // before the pass ends (Compact waits for it).
        TweenState& t = *tweens_[i];
        if (!t.ended) Step(t, scaledDt);
        if (t.ended) Release(t);
    }
    --passDepth_;
    Compact();
}

void TweenRunner::Compact() {
    if (passDepth_ > 0) return;
    std::erase_if(tweens_, [](const auto& t) { return t->ended; });
}

}  // namespace platform
