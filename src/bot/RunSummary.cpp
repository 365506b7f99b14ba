/*
 * Counts each finished level as a win or a loss and prints the totals as JSON; Add leaves frames
 * and seconds alone, so they are set separately.
 */
#include "bot/RunSummary.h"

#include <cstdio>

void RunSummary::Add(const LevelReport& level) {
    ++levels;
    (level.won ? wins : losses) += 1;
}

std::string RunSummary::Json() const {
    char secondsText[32];
    std::snprintf(secondsText, sizeof secondsText, "%.2f", seconds);
    return "{\"summary\":{\"levels\":" + std::to_string(levels) + ",\"wins\":" + std::to_string(wins) +
           ",\"losses\":" + std::to_string(losses) + ",\"frames\":" + std::to_string(frames) +
           ",\"seconds\":" + secondsText + "}}";
}
