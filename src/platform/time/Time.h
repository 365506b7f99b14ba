#pragma once

#include <cstdint>

namespace platform {

// The engine's clock. Scaled values follow the time scale; unscaled and real values do not. Inside a
// physics step DeltaTime() reads the fixed step, as fixed-step code expects.
class Time {
public:
    float DeltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }  // scaled, seconds
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    float FixedDeltaTime() const { return fixedDeltaTime_; }        // physics step length, scaled time
    void SetFixedDeltaTime(float seconds);                          // ignored unless positive
    float GameTime() const { return static_cast<float>(gameTime_); }  // scaled seconds since start
    double GameTimeExact() const { return gameTime_; }
    double UnscaledTime() const { return unscaledTime_; }           // unscaled seconds since start
    double RealTime() const { return realTime_; }                   // real seconds; virtual with a fixed delta
    std::uint64_t FrameCount() const { return frameCount_; }        // frames begun since start
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale);                                 // negative reads as 0
    int TargetFrameRate() const { return targetFrameRate_; }        // -1: as fast as the display allows
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    bool InFixedStep() const { return inFixedStep_; }
    static std::int64_t UtcNowMilliseconds();                       // wall clock, Unix epoch, UTC

    static constexpr float kMaxDelta = 1.0f / 3.0f;                 // cap on one frame's delta

    // Driven by the engine.
    void BeginFrame(float unscaledDelta, double realNow);
    void SetInFixedStep(bool inside) { inFixedStep_ = inside; }

private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float fixedDeltaTime_ = 0.02f;
    double gameTime_ = 0.0;
    double unscaledTime_ = 0.0;
    double realTime_ = 0.0;
    std::uint64_t frameCount_ = 0;
    float timeScale_ = 1.0f;
    int targetFrameRate_ = -1;
    bool inFixedStep_ = false;
};

}  // namespace platform
