/*
 * Turns the unscaled length of each frame into a rate and writes it, formatted, to an optional
 * label at intervals. Start remembers the target frame rate it replaces, and OnDestroy puts that
 * back only if Start ran and its own target is still in force.
 */
#include "ui/FramrateCounter.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/data/Registration.h"
#include "platform/time/Time.h"

std::string FramrateCounter::FormatN2(const double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", std::fabs(value));
    const std::string plain = buffer;
    const std::size_t point = plain.find('.');
    std::string whole = plain.substr(0, point);
    // Works leftward from the end, so an insertion never shifts the positions still to come:
    // 1234567 gets a comma at 4, then at 1, giving 1,234,567.
    for (std::size_t at = whole.size(); at > 3; at -= 3) whole.insert(at - 3, ",");
    const bool negative = value < 0 && plain != "0.00";  // -0.001 shows as 0.00
    return (negative ? "-" : "") + whole + plain.substr(point);
}

void FramrateCounter::Start() {
    platform::Time& time = engine().time();
    previousTarget_ = time.TargetFrameRate();
    time.SetTargetFrameRate(kTargetFrameRate);
    holdsTarget_ = true;
}

void FramrateCounter::Update() {
    const float delta = time().UnscaledDeltaTime();
    // A frame of zero length keeps the previous rate instead of dividing by zero.
    if (delta > 0.0f) frameRate = 1.0f / delta;
    timeCounter += delta;
    if (timeCounter > refreshRate) {
        if (platform::Text* label = text.Get()) label->text = FormatN2(frameRate);
        timeCounter = 0.0f;
    }
}

void FramrateCounter::OnDestroy() {
    // Someone else may have set a target since; theirs stays.
    platform::Time& time = engine().time();
    if (holdsTarget_ && time.TargetFrameRate() == kTargetFrameRate) time.SetTargetFrameRate(previousTarget_);
}

BOARDCUT_REGISTER_COMPONENT(FramrateCounter, "FramrateCounter") {
    type.Field("text", &FramrateCounter::text);
}
